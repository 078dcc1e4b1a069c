"""Chooses the weight on the training sample and reports the held-out figures.

  vyhodnot.py --name MODEL --lang L --threshold T --sample dev|unseen
              --dev CAND.jsonl PLL.jsonl PLL.err --heldout CAND.jsonl PLL.jsonl PLL.err

A doubtful word's form c scores PLL(c) - w * d(c): d is 0 for the restored form and the
restorer's margin, in natural-log units, for the others (the margin is to the next form,
so it is the least that any other form is behind). w is the one weight, chosen on the
training sample for the best accuracy (a tie goes to the larger w, the one that trusts
the restorer more). Prints Markdown.
"""

import argparse
import collections
import json
import math
import os

LN_UNIT = math.log(10) / 20  # the margin's unit, 1/20 of a decade, in nats
GRID = [i / 20 for i in range(0, 81)] + [5, 6, 8, 10, 15, 20, math.inf]


def read(cand_path, pll_path):
    """All words: {(file, line, pos): (original, restored, margin)}; the scored ones."""
    words = {}
    lines = 0
    for l in open(cand_path, encoding="utf-8"):
        o = json.loads(l)
        lines += 1
        for pos, orig, rest, margin, alts in o["words"]:
            words[(o["file"], o["line"], pos)] = (orig, rest, margin)
    scored = [json.loads(l) for l in open(pll_path, encoding="utf-8")]
    return words, scored


def choose(words, scored, w):
    """{key: chosen form} for the scored words that the weight changes."""
    changed = {}
    for r in scored:
        key = (r["file"], r["line"], r["pos"])
        margin = words[key][2] * LN_UNIT
        best, best_s = 0, r["pll"][0]
        for i in range(1, len(r["forms"])):
            s = r["pll"][i] - (w * margin if w != math.inf else math.inf)
            if s > best_s:
                best, best_s = i, s
        if best:
            changed[key] = r["forms"][best]
    return changed


def count(words, changed):
    """Per file: [words, right before, right after, fixed, added]; the pairs fixed/added."""
    per = collections.defaultdict(lambda: [0, 0, 0, 0, 0])
    fixed, added = collections.Counter(), collections.Counter()
    for key, (orig, rest, margin) in words.items():
        after = changed.get(key, rest)
        s = per[os.path.basename(key[0])]
        s[0] += 1
        s[1] += orig == rest
        s[2] += orig == after
        if orig != rest and orig == after:
            s[3] += 1
            fixed[(orig, rest)] += 1
        if orig == rest and orig != after:
            s[4] += 1
            added[(orig, after)] += 1
    return per, fixed, added


def total(per):
    t = [0, 0, 0, 0, 0]
    for s in per.values():
        t = [a + b for a, b in zip(t, s)]
    return t


def cpu(err_path):
    with open(err_path, encoding="utf-8") as f:
        for l in f:
            if l.startswith('{"cpu_seconds"'):
                return json.loads(l)
    return None


def pct(a, b):
    return 100.0 * a / b if b else 0.0


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--name", required=True)
    p.add_argument("--lang", required=True)
    p.add_argument("--threshold", type=int, required=True)
    p.add_argument("--sample", choices=["dev", "unseen"], required=True)
    p.add_argument("--dev", nargs=3, required=True)
    p.add_argument("--heldout", nargs=3, required=True)
    a = p.parse_args()

    dw, ds = read(a.dev[0], a.dev[1])
    best_w, best_ok = math.inf, -1
    for w in GRID:
        ok = total(count(dw, choose(dw, ds, w))[0])[2]
        if ok >= best_ok:
            best_w, best_ok = w, ok
    dev_t = total(count(dw, {})[0])

    hw, hs = read(a.heldout[0], a.heldout[1])
    per, fixed, added = count(hw, choose(hw, hs, best_w))
    t = total(per)
    seen = ("the training sample that the restoring models were trained on"
            if a.sample == "dev" else
            "the training sample from sources that the restoring models left out")
    print(f"### {a.name}, {a.lang}, weight chosen on the {a.sample} sample\n")
    print(f"Threshold: margin under {a.threshold}; weight w = {best_w:g}, chosen on {seen} "
          f"({dev_t[0]} words, {len(ds)} of them scored): "
          f"{pct(dev_t[1], dev_t[0]):.2f} % before, {pct(best_ok, dev_t[0]):.2f} % after.\n")
    print("| source | words | scored | before % | after % | change | fixed | added |")
    print("|---|---:|---:|---:|---:|---:|---:|---:|")
    nscored = collections.Counter(os.path.basename(r["file"]) for r in hs)
    for name in sorted(per):
        s = per[name]
        print(f"| {name} | {s[0]} | {nscored[name]} | {pct(s[1], s[0]):.2f} | "
              f"{pct(s[2], s[0]):.2f} | {pct(s[2] - s[1], s[0]):+.2f} ± "
              f"{200 * math.sqrt(s[3] + s[4]) / s[0]:.2f} | {s[3]} | {s[4]} |")
    print(f"| all | {t[0]} | {len(hs)} | {pct(t[1], t[0]):.2f} | {pct(t[2], t[0]):.2f} | "
          f"{pct(t[2] - t[1], t[0]):+.2f} ± {200 * math.sqrt(t[3] + t[4]) / t[0]:.2f} | "
          f"{t[3]} | {t[4]} |\n")

    # The same held-out words at other weights: what the choice cost or gained.
    errors = t[0] - t[1]
    reach = sum(1 for r in hs if hw[(r["file"], r["line"], r["pos"])][0] in r["forms"][1:])
    line = []
    for w in [0, 0.5, 1, 2, 4, math.inf]:
        line.append(f"w = {w:g}: {pct(total(count(hw, choose(hw, hs, w))[0])[2], t[0]):.2f} %")
    print("Other weights on the same words (for comparison, not chosen): " + "; ".join(line)
          + f". Errors before: {errors}; of them, the right form was among the scored "
          f"candidates for {reach} ({pct(reach, errors):.1f} %).\n")

    print("Most frequent fixed (right ← was) and added (was right → now) errors:\n")
    print("| fixed | count | added | count |")
    print("|---|---:|---|---:|")
    f10, a10 = fixed.most_common(10), added.most_common(10)
    for i in range(max(len(f10), len(a10))):
        fc = f"{f10[i][0][0]} ← {f10[i][0][1]} | {f10[i][1]}" if i < len(f10) else " | "
        ac = f"{a10[i][0][0]} → {a10[i][0][1]} | {a10[i][1]}" if i < len(a10) else " | "
        print(f"| {fc} | {ac} |")
    print()
    c = cpu(a.heldout[2])
    if c:
        print(f"Processor time of the scoring: {c['cpu_seconds']:.0f} s for {len(hs)} scored "
              f"words = {len(hs) / c['cpu_seconds']:.2f} scored words/s on one core, "
              f"{t[0] / c['cpu_seconds']:.1f} words of text/s (all words, the restorer's "
              f"time aside); {c['parameters'] / 1e6:.0f} M parameters, "
              f"{c['parameters'] * 4 / 2**20:.0f} MB in float32.\n")


if __name__ == "__main__":
    main()
