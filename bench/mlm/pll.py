"""Scores the candidate forms of the doubtful words by a masked language model.

  pll.py MODEL THRESHOLD CANDIDATES.jsonl OUT.jsonl [--processes N] [--others K]

CANDIDATES comes from lexadra-bench-kandidati. For every word whose margin is under
THRESHOLD, the restored form and its next K forms are each put into the restored line (the
other words as restored), and each gets its pseudo-log-likelihood: the candidate's subword
tokens are masked one at a time and the log-probabilities of the true tokens summed
(Salazar et al. 2020). The line is cut to a window of about WINDOW characters on each side
of the word, at a space. Writes one object per scored word:
  {"file", "line", "pos", "forms": [...], "pll": [...], "tokens": [...]}
and, on standard error, the processor time of the scoring summed over the processes.
"""

import argparse
import json
import multiprocessing
import os
import sys
import time

os.environ.setdefault("OPENBLAS_NUM_THREADS", "1")
os.environ.setdefault("OMP_NUM_THREADS", "1")

import torch  # noqa: E402
from transformers import AutoModelForMaskedLM, AutoTokenizer  # noqa: E402

WINDOW = 80  # characters of context on each side of the word
BATCH = 32  # masked sequences per forward pass

TOK = None
MLM = None


def load(name):
    global TOK, MLM
    torch.set_num_threads(1)
    TOK = AutoTokenizer.from_pretrained(name)
    MLM = AutoModelForMaskedLM.from_pretrained(name).eval()


def window(text, start, end):
    """The part of text around [start, end) cut at spaces: (piece, new start)."""
    a = max(0, start - WINDOW)
    if a > 0:
        s = text.find(" ", a, start)
        a = s + 1 if s >= 0 else a
    b = min(len(text), end + WINDOW)
    if b < len(text):
        s = text.rfind(" ", end, b)
        b = s if s >= 0 else b
    return text[a:b], start - a


def head(hidden):
    """The model's prediction head over the given hidden states."""
    if hasattr(MLM, "lm_head"):
        return MLM.lm_head(hidden)
    if hasattr(MLM, "vocab_projector"):  # DistilBERT's head, in its forward's own order
        return MLM.vocab_projector(MLM.vocab_layer_norm(MLM.activation(MLM.vocab_transform(hidden))))
    return MLM.cls(hidden)


def score(words):
    """PLL of each (piece, start, end) in words: list of (sum, number of tokens)."""
    jobs = []  # (word index, ids with one token masked, masked position, true id)
    counts = []
    for w, (piece, s, e) in enumerate(words):
        enc = TOK(piece, return_offsets_mapping=True, return_special_tokens_mask=True,
                  truncation=True, max_length=256)
        ids = enc["input_ids"]
        mine = [i for i, ((a, b), sp) in enumerate(zip(enc["offset_mapping"],
                                                       enc["special_tokens_mask"]))
                if not sp and a < e and b > s]
        counts.append(len(mine))
        for i in mine:
            masked = list(ids)
            masked[i] = TOK.mask_token_id
            jobs.append((w, masked, i, ids[i]))
    total = [0.0] * len(words)
    jobs.sort(key=lambda j: len(j[1]))
    with torch.no_grad():
        for k in range(0, len(jobs), BATCH):
            part = jobs[k:k + BATCH]
            n = max(len(j[1]) for j in part)
            ids = torch.full((len(part), n), TOK.pad_token_id, dtype=torch.long)
            att = torch.zeros((len(part), n), dtype=torch.long)
            for r, j in enumerate(part):
                ids[r, :len(j[1])] = torch.tensor(j[1])
                att[r, :len(j[1])] = 1
            hidden = MLM.base_model(input_ids=ids, attention_mask=att).last_hidden_state
            rows = torch.arange(len(part))
            at = hidden[rows, torch.tensor([j[2] for j in part])]
            logp = torch.log_softmax(head(at).float(), dim=-1)
            got = logp[rows, torch.tensor([j[3] for j in part])].tolist()
            for j, lp in zip(part, got):
                total[j[0]] += lp
    return list(zip(total, counts))


def work(args):
    lines, threshold, others = args
    t0 = time.process_time()
    out, words = [], []
    for o in lines:
        text = o["restored"]
        for pos, orig, rest, margin, alts in o["words"]:
            if margin < 0 or margin >= threshold or not alts:
                continue
            forms = [rest] + alts[:others]
            out.append({"file": o["file"], "line": o["line"], "pos": pos, "forms": forms})
            for f in forms:
                line = text[:pos] + f + text[pos + len(f):]
                piece, s = window(line, pos, pos + len(f))
                words.append((piece, s, s + len(f)))
    # All the chunk's masked sequences at once, so that batches of like length fill up.
    res = iter(score(words))
    for r in out:
        got = [next(res) for _ in r["forms"]]
        r["pll"] = [g[0] for g in got]
        r["tokens"] = [g[1] for g in got]
    return out, time.process_time() - t0


def main():
    p = argparse.ArgumentParser()
    p.add_argument("model")
    p.add_argument("threshold", type=int)
    p.add_argument("candidates")
    p.add_argument("out")
    p.add_argument("--processes", type=int, default=1)
    p.add_argument("--others", type=int, default=2)
    a = p.parse_args()
    lines = [json.loads(l) for l in open(a.candidates, encoding="utf-8")]
    lines = [o for o in lines
             if any(0 <= w[3] < a.threshold and w[4] for w in o["words"])]
    load(a.model)
    # Chunks of lines, handed out in turn; the model's weights are shared by fork.
    chunks = [(lines[i:i + 50], a.threshold, a.others) for i in range(0, len(lines), 50)]
    cpu = 0.0
    t0 = time.time()
    with open(a.out, "w", encoding="utf-8") as f:
        if a.processes > 1:
            ctx = multiprocessing.get_context("fork")
            with ctx.Pool(a.processes) as pool:
                for out, t in pool.imap(work, chunks):
                    cpu += t
                    for r in out:
                        f.write(json.dumps(r, ensure_ascii=False) + "\n")
        else:
            for c in chunks:
                out, t = work(c)
                cpu += t
                for r in out:
                    f.write(json.dumps(r, ensure_ascii=False) + "\n")
    print(json.dumps({"cpu_seconds": cpu, "wall_seconds": time.time() - t0,
                      "parameters": sum(p.numel() for p in MLM.parameters())}),
          file=sys.stderr)


if __name__ == "__main__":
    main()
