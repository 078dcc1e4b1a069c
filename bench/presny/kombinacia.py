"""Learns how the precise mode weighs the masked model against the restorer, and measures it.

  kombinacia.py --lang L --threshold T --train CAND.jsonl SCORES.jsonl
                --test CAND.jsonl SCORES.jsonl [--json OUT.json] [--score-under M]

CAND comes from lexadra-bench-kandidati, SCORES from lexadra-bench-presny over the same
words. A doubtful word's form f scores s(f) = w · x(f), where x(f) holds, against the
restored form r: the masked model's log-probability difference, the same per token, the
difference in tokens, the restorer's margin in nats (for f != r), whether f is the
restorer's second other form, and the difference in letters with diacritics; s(r) = 0.
The weights maximise the likelihood of the right form among the scored ones (softmax over
the forms, L2 penalty chosen by 5-fold cross-validation by whole lines) on the train
sample, which the restoring models did not see; the test sample (held-out text) is only
measured. Then the doubtful marks: a word is marked when the combined margin of its best
form is under a threshold, chosen on the train sample as the largest that marks at most
8 % of the words. Prints Markdown; --json writes the weights and thresholds.
"""

import argparse
import json
import math
import random
import unicodedata

import numpy as np

LN_UNIT = math.log(10) / 20  # the restorer's margin unit in nats
FEATURES = ["dlogp", "dlogp_token", "dtokens", "margin", "second", "daccents"]


def accents(word):
    return sum(1 for c in unicodedata.normalize("NFD", word) if unicodedata.combining(c))


def read(cand_path, score_path, under=None):
    """All words {(file, line, pos): (original, restored, margin)} and the scored words (those
    of a margin under `under` only, when it is given)."""
    words = {}
    for l in open(cand_path, encoding="utf-8"):
        o = json.loads(l)
        for pos, orig, rest, margin, alts in o["words"]:
            words[(o["file"], o["line"], pos)] = (orig, rest, margin)
    scored = []
    for l in open(score_path, encoding="utf-8"):
        r = json.loads(l)
        key = (r["file"], r["line"], r["pos"])
        orig, rest, margin = words[key]
        if under is not None and margin >= under:
            continue
        x = []
        lr, nr = r["pll"][0], max(1, r["tokens"][0])
        for i, f in enumerate(r["forms"]):
            lf, nf = r["pll"][i], max(1, r["tokens"][i])
            x.append([lf - lr, lf / nf - lr / nr, nf - nr,
                      -margin * LN_UNIT if i else 0.0, 1.0 if i == 2 else 0.0,
                      accents(f) - accents(r["forms"][0])])
        right = r["forms"].index(orig) if orig in r["forms"] else -1
        scored.append({"key": key, "forms": r["forms"], "x": np.array(x), "right": right})
    return words, scored


def fit(items, l2, steps=300):
    """Softmax regression over each word's forms by gradient descent (Adam)."""
    w = np.zeros(len(FEATURES))
    w[0], w[3] = 1.0, 1.0
    data = [it for it in items if it["right"] >= 0]
    if not data:
        return w
    # Words × forms × features, the missing forms masked out.
    most = max(len(it["forms"]) for it in data)
    x = np.zeros((len(data), most, len(FEATURES)))
    mask = np.full((len(data), most), -np.inf)
    right = np.array([it["right"] for it in data])
    for i, it in enumerate(data):
        x[i, :len(it["forms"])] = it["x"]
        mask[i, :len(it["forms"])] = 0.0
    onehot = np.zeros((len(data), most))
    onehot[np.arange(len(data)), right] = 1.0
    m, v = np.zeros_like(w), np.zeros_like(w)
    for t in range(1, steps + 1):
        s = x @ w + mask
        p = np.exp(s - s.max(axis=1, keepdims=True))
        p /= p.sum(axis=1, keepdims=True)
        g = l2 * w + np.einsum("wf,wfk->k", p - onehot, x) / len(data)
        m = 0.9 * m + 0.1 * g
        v = 0.999 * v + 0.001 * g * g
        w -= 0.05 * (m / (1 - 0.9 ** t)) / (np.sqrt(v / (1 - 0.999 ** t)) + 1e-8)
    return w


def choose(items, w):
    """{key: (chosen form, combined margin in nats)} for every scored word."""
    out = {}
    for it in items:
        s = it["x"] @ w
        order = np.argsort(-s, kind="stable")
        out[it["key"]] = (it["forms"][order[0]], float(s[order[0]] - s[order[1]]))
    return out


def accuracy(words, chosen):
    right = sum(1 for k, (o, r, m) in words.items() if (chosen[k][0] if k in chosen else r) == o)
    return right / len(words)


def folds(items, k=5, seed=20270103):
    lines = sorted({(it["key"][0], it["key"][1]) for it in items})
    random.Random(seed).shuffle(lines)
    fold = {l: i % k for i, l in enumerate(lines)}
    return [fold[(it["key"][0], it["key"][1])] for it in items]


def best_l2(items, words):
    """(5-fold accuracy, L2 penalty): the penalty chosen by cross-validation over whole lines."""
    f = folds(items)
    best = None
    for l2 in (0.0, 0.001, 0.01, 0.1):
        chosen = {}
        for k in range(5):
            w = fit([it for it, g in zip(items, f) if g != k], l2)
            chosen.update(choose([it for it, g in zip(items, f) if g == k], w))
        acc = accuracy(words, chosen)
        if best is None or acc > best[0] + 1e-9:
            best = (acc, l2)
    return best


def per_source(words, chosen):
    rows = {}
    for k, (o, r, m) in words.items():
        s = rows.setdefault(k[0].rsplit("/", 1)[-1], [0, 0, 0])
        s[0] += 1
        s[1] += r == o
        s[2] += (chosen[k][0] if k in chosen else r) == o
    return rows


def marks(words, chosen, threshold):
    """Share of words marked and share of errors held by the marks."""
    marked = errors = held = 0
    for k, (o, r, m) in words.items():
        form, margin = chosen.get(k, (r, math.inf))
        mark = margin < threshold
        marked += mark
        if form != o:
            errors += 1
            held += mark
    return marked / len(words), held / max(1, errors)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--lang", required=True)
    p.add_argument("--threshold", type=int, required=True)
    p.add_argument("--train", nargs=2, required=True)
    p.add_argument("--test", nargs=2, required=True)
    p.add_argument("--name", default="")
    p.add_argument("--json")
    p.add_argument("--score-under", type=int,
                   help="re-rank only the words of a margin under this (of those scored)")
    a = p.parse_args()
    train_words, train = read(*a.train, a.score_under)
    test_words, test = read(*a.test, a.score_under)

    best = best_l2(train, train_words)
    w = fit(train, best[1])
    # The one weight of bench/mlm, for comparison: only the log-probability and the margin.
    one = None
    for weight in [i / 20 for i in range(0, 121)]:
        w1 = np.zeros(len(FEATURES))
        w1[0], w1[3] = 1.0, weight
        acc = accuracy(train_words, choose(train, w1))
        if one is None or acc > one[0] + 1e-9:
            one = (acc, weight, w1)

    # Marks: the largest threshold (nats) that marks at most 8 % of the train words.
    chosen_train = choose(train, w)
    cut = 0.0
    for t in sorted({m for _, m in chosen_train.values()}):
        if marks(train_words, chosen_train, t + 1e-9)[0] > 0.08:
            break
        cut = t + 1e-9

    chosen_test = choose(test, w)
    chosen_one = choose(test, one[2])
    base = sum(1 for o, r, m in test_words.values() if o == r) / len(test_words)
    name = a.name or a.test[1]
    print(f"### {name}, {a.lang}: the learned combination")
    print()
    print(f"Scored: margin under {a.threshold}; train {len(train_words)} words, "
          f"{len(train)} scored; test {len(test_words)} words, {len(test)} scored. "
          f"L2 {best[1]} (5-fold accuracy on train {100 * best[0]:.2f} %). Weights: " +
          ", ".join(f"{n} {v:.3f}" for n, v in zip(FEATURES, w)) + ".")
    print()
    print("| source | words | before % | one weight % | learned % |")
    print("|---|---:|---:|---:|---:|")
    rows_l = per_source(test_words, chosen_test)
    rows_1 = per_source(test_words, chosen_one)
    for src in sorted(rows_l):
        n, b, l = rows_l[src]
        print(f"| {src} | {n} | {100 * b / n:.2f} | {100 * rows_1[src][2] / n:.2f} | {100 * l / n:.2f} |")
    print(f"| all | {len(test_words)} | {100 * base:.2f} | {100 * accuracy(test_words, chosen_one):.2f} "
          f"(w = {one[1]}) | {100 * accuracy(test_words, chosen_test):.2f} |")
    share, held = marks(test_words, chosen_test, cut)
    print()
    print(f"Doubtful marks: combined margin under {cut / LN_UNIT:.0f} steps ({cut:.2f} nats): "
          f"{100 * share:.2f} % of the test words marked, holding {100 * held:.1f} % of its errors.")
    if a.json:
        with open(a.json, "w", encoding="utf-8") as out:
            json.dump({"lang": a.lang, "features": FEATURES, "weights": list(w),
                       "l2": best[1], "mark_nats": cut, "one_weight": one[1],
                       "before": base, "one": accuracy(test_words, chosen_one),
                       "learned": accuracy(test_words, chosen_test),
                       "sources": {k: v[2] / v[0] for k, v in rows_l.items()},
                       "marked": share, "errors_held": held,
                       "scored_share": len(test) / len(test_words)}, out, indent=1)


if __name__ == "__main__":
    main()
