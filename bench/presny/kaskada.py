"""A cascade of two ways of masking: the first (cheap) for every word, the second only where
the first's combined margin stays under a cut-off. Learns it and measures it.

  kaskada.py --lang L --under M --train CAND.jsonl FIRST.jsonl SECOND.jsonl
             --test CAND.jsonl FIRST.jsonl SECOND.jsonl [--json OUT.json]

FIRST and SECOND are lexadra-bench-presny's scores of the same words (bench/presny/run), say
a form's tokens masked at once and each token in turn; only the words under the restorer's
margin M are weighed. Each way's combination is learned on the train sample as
kombinacia.py learns it; the cut-off (nats) by 5-fold cross-validation over whole lines of
the train sample, the smallest within 0.05 points of the best, for the work that it saves
(--cut imposes one, where speed matters more).
Prints Markdown: for each cut-off the test sample's accuracy and the share of its weighed
words that the second way weighs too, and the doubtful marks at the chosen cut-off: a word is marked when the margin
of the way that decided it is under a threshold, chosen on the train sample (its 5-fold
margins) as the largest that marks at most 8 % of the words. --json writes both ways'
weights, the cut-off and the marks' threshold.
"""

import argparse
import json

import kombinacia as k

CUTS = [0.0, 0.25, 0.5, 0.75, 1.0, 1.5, 2.0, 3.0]


def cascade(first, second, cut):
    """The first way's choice where its margin reaches `cut`, the second's elsewhere."""
    out, second_used = {}, 0
    for key, (form, margin) in first.items():
        if margin >= cut or key not in second:
            out[key] = (form, margin)
        else:
            out[key] = second[key]
            second_used += 1
    return out, second_used / max(1, len(first))


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--lang", required=True)
    p.add_argument("--under", type=int, required=True)
    p.add_argument("--train", nargs=3, required=True)
    p.add_argument("--test", nargs=3, required=True)
    p.add_argument("--json")
    p.add_argument("--cut", type=float, help="take this cut-off instead of the chosen one")
    a = p.parse_args()
    train_words, t1 = k.read(a.train[0], a.train[1], a.under)
    _, t2 = k.read(a.train[0], a.train[2], a.under)
    test_words, h1 = k.read(a.test[0], a.test[1], a.under)
    _, h2 = k.read(a.test[0], a.test[2], a.under)

    # The cut-off by cross-validation: both ways learned without the fold, applied to it.
    l2 = (k.best_l2(t1, train_words)[1], k.best_l2(t2, train_words)[1])
    f1, f2 = k.folds(t1), k.folds(t2)
    c1, c2 = {}, {}
    for g in range(5):
        w1 = k.fit([it for it, h in zip(t1, f1) if h != g], l2[0])
        w2 = k.fit([it for it, h in zip(t2, f2) if h != g], l2[1])
        c1.update(k.choose([it for it, h in zip(t1, f1) if h == g], w1))
        c2.update(k.choose([it for it, h in zip(t2, f2) if h == g], w2))
    cv = {cut: k.accuracy(train_words, cascade(c1, c2, cut)[0]) for cut in CUTS}
    top = max(cv.values())
    chosen_cut = min(cut for cut in CUTS if cv[cut] >= top - 5e-4)
    if a.cut is not None:
        chosen_cut = a.cut
        cv.setdefault(a.cut, k.accuracy(train_words, cascade(c1, c2, a.cut)[0]))

    chosen_train = cascade(c1, c2, chosen_cut)[0]
    mark_cut = 0.0
    for t in sorted({m for _, m in chosen_train.values()}):
        if k.marks(train_words, chosen_train, t + 1e-9)[0] > 0.08:
            break
        mark_cut = t + 1e-9

    w1, w2 = k.fit(t1, l2[0]), k.fit(t2, l2[1])
    first, second = k.choose(h1, w1), k.choose(h2, w2)
    how = "given" if a.cut is not None else "chosen on the train sample"
    print(f"### Cascade, {a.lang}: weighed under {a.under}; cut-off {how}: {chosen_cut} nats")
    print()
    print(f"First way alone {100 * k.accuracy(test_words, first):.2f} %, second alone "
          f"{100 * k.accuracy(test_words, second):.2f} % (test sample, {len(test_words)} words).")
    print()
    print("| cut-off, nats | train, 5-fold % | test % | words weighed by the second way % |")
    print("|---:|---:|---:|---:|")
    for cut in sorted(cv):
        chosen, share = cascade(first, second, cut)
        mark = " (chosen)" if cut == chosen_cut else ""
        print(f"| {cut}{mark} | {100 * cv[cut]:.2f} | {100 * k.accuracy(test_words, chosen):.2f} | "
              f"{100 * share:.1f} |")
    chosen, share = cascade(first, second, chosen_cut)
    marked, held = k.marks(test_words, chosen, mark_cut)
    print()
    print(f"Doubtful marks: margin under {mark_cut:.2f} nats: {100 * marked:.2f} % of the test "
          f"words marked, holding {100 * held:.1f} % of its errors.")
    if a.json:
        with open(a.json, "w", encoding="utf-8") as out:
            json.dump({"lang": a.lang, "features": k.FEATURES, "first": list(w1),
                       "second": list(w2), "cut_nats": chosen_cut, "mark_nats": mark_cut,
                       "accuracy": k.accuracy(test_words, chosen), "second_share": share,
                       "marked": marked, "errors_held": held}, out, indent=1)


if __name__ == "__main__":
    main()
