"""Makes the tiny masked language model that the precise mode's tests run on.

  ~/.cache/lexadra-mlm/venv/bin/python tests/restoration/xlmr_fixtura.py tests/data/xlmr

A SentencePiece model trained on a few sentences written for it, and an XLM-RoBERTa of
the real one's architecture, randomly initialised (seeded), saved as the model hub saves
its models: config.json, model.safetensors, sentencepiece.bpe.model. Beside them
ocakavane.json holds what transformers computes for some sentences: the token ids of its
own tokenizer and the log-probabilities of the whole vocabulary at masked positions.
Needs Debian's python3-torch and python3-sentencepiece, and transformers from PyPI in a
venv outside the tree (as bench/mlm sets up); the C++ tests need none of it.
"""

import json
import os
import sys
import tempfile

import sentencepiece as spm
import torch
from transformers import XLMRobertaConfig, XLMRobertaForMaskedLM, XLMRobertaTokenizer

VETY = """Žltý kôň úpel pri ceste a mama mala v košíku jablká.
Zlty kon upel pri ceste a mama mala v kosiku jablka.
Příliš žluťoučký kůň úpěl ďábelské ódy.
Prilis zlutoucky kun upel dabelske ody.
V lete sme boli pri mori, v zime na horách.
Otvorte súbor a uložte ho pod iným menom.
Soubor se nepodařilo otevřít, zkuste to znovu.
Veľký pes beží po lúke za loptou.
Velký pes běží po louce za míčem.
Dnes je pekný deň, zajtra bude pršať.
Dnes je hezký den, zítra bude pršet.
Kniha leží na stole vedľa okna.
Kniha leží na stole vedle okna.
Učiteľ vysvetľuje žiakom novú látku.
Učitel vysvětluje žákům novou látku.
Čo robíš? Nič, len čítam noviny.
Co děláš? Nic, jen čtu noviny.
Program zobrazí výsledok v spodnom okne.
Program zobrazí výsledek ve spodním okně.
""".splitlines()

# What the tests compare: each sentence's ids, and masked positions (of its ids) whose
# log-probabilities over the whole vocabulary are kept.
PRIPADY = [
    ("Žltý kôň úpel.", [[2], [1, 3]]),
    ("Zlty kon upel pri ceste.", [[3], [2, 3, 4]]),
    ("Soubor se nepodařilo otevřít, zkuste to znovu.", [[1], [5, 6]]),
    ("Dnes je pekný deň", [[]]),
]
# Sentences that the tokenizer alone is compared on.
TEXTY = [
    "Príliš  žltý\tkôň",
    "ÚPĚL ďábelské ÓDY!",
    "e\u0301 a č, ABC-123",
    "",
    "   ",
    "x",
]


def Tokenizator(ciel):
    with tempfile.TemporaryDirectory() as tmp:
        text = os.path.join(tmp, "vety.txt")
        with open(text, "w", encoding="utf-8") as f:
            f.write("\n".join(VETY) + "\n")
        spm.SentencePieceTrainer.train(
            input=text, model_prefix=os.path.join(tmp, "m"), vocab_size=200,
            model_type="bpe", character_coverage=1.0, normalization_rule_name="nmt_nfkc",
            bos_id=1, eos_id=2, unk_id=0, pad_id=-1, minloglevel=2)
        with open(os.path.join(tmp, "m.model"), "rb") as f:
            bajty = f.read()
    with open(os.path.join(ciel, "sentencepiece.bpe.model"), "wb") as f:
        f.write(bajty)
    return XLMRobertaTokenizer(os.path.join(ciel, "sentencepiece.bpe.model"))


def Model(tok, ciel):
    torch.manual_seed(20270103)
    konf = XLMRobertaConfig(
        vocab_size=len(tok), hidden_size=32, num_hidden_layers=2, num_attention_heads=4,
        intermediate_size=48, max_position_embeddings=40, type_vocab_size=1,
        pad_token_id=1, bos_token_id=0, eos_token_id=2, layer_norm_eps=1e-5)
    model = XLMRobertaForMaskedLM(konf).eval()
    # Weights far from the usual small start, so that the log-probabilities differ widely
    # and a wrong step of the computation shows.
    with torch.no_grad():
        for meno, p in model.named_parameters():
            if "LayerNorm" in meno or "layer_norm" in meno:
                p.copy_(torch.randn_like(p) * 0.3 + (1.0 if meno.endswith("weight") else 0.0))
            else:
                p.copy_(torch.randn_like(p) * 0.4)
    model.save_pretrained(ciel, safe_serialization=True)
    return model


def main():
    ciel = sys.argv[1]
    os.makedirs(ciel, exist_ok=True)
    tok = Tokenizator(ciel)
    model = Model(tok, ciel)
    for meno in os.listdir(ciel):
        if meno not in ("config.json", "model.safetensors", "sentencepiece.bpe.model"):
            os.remove(os.path.join(ciel, meno))
    vysledok = {"mask": tok.mask_token_id, "vocab": len(tok), "pripady": [], "texty": []}
    for text in TEXTY:
        vysledok["texty"].append({"text": text, "ids": tok(text)["input_ids"]})
    with torch.no_grad():
        for text, maskovania in PRIPADY:
            ids = tok(text)["input_ids"]
            for pozicie in maskovania:
                vstup = list(ids)
                for p in pozicie:
                    vstup[p] = tok.mask_token_id
                logity = model(input_ids=torch.tensor([vstup])).logits[0]
                logp = torch.log_softmax(logity, dim=-1)
                pozicie_vsetky = pozicie or list(range(len(ids)))
                vysledok["pripady"].append({
                    "text": text, "ids": ids, "maskovane": pozicie,
                    "pozicie": pozicie_vsetky,
                    "logp": [[round(v, 5) for v in logp[p].tolist()] for p in pozicie_vsetky],
                })
    with open(os.path.join(ciel, "ocakavane.json"), "w", encoding="utf-8") as f:
        json.dump(vysledok, f, ensure_ascii=False, separators=(",", ":"))
        f.write("\n")


if __name__ == "__main__":
    main()
