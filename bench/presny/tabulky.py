"""The tables of bench/run precise from what bench/presny/run left in its work folder.

  tabulky.py WORK WAY...
"""

import json
import os
import sys

GOALS = {"sk": 98.5, "cs": 98.3, "lit": 97.9}
LIT = "fortunes-cs-literatura.txt"


def load(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def err_json(path):
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("{"):
                return json.loads(line)
    return {}


def pct(x):
    return f"{100 * x:.2f}"


def main():
    w, ways = sys.argv[1], sys.argv[2:]
    print("## The precise mode (held-out text; weights and thresholds learned on text that the "
          "restoring models left out)")
    print()
    print("| way of masking | sk: restorer | one weight | learned | cs: restorer | one weight | "
          "learned | cs literature | tokens per scored word | words/s of one thread |")
    print("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
    for s in ways:
        cells = []
        words = cpu = tokens = scored = 0
        for j in ("sk", "cs"):
            path = os.path.join(w, f"{s}-{j}.json")
            if not os.path.exists(path):
                cells += ["—"] * (4 if j == "cs" else 3)
                continue
            r = load(path)
            cells += [pct(r["before"]), pct(r["one"]) + f" (w {r['one_weight']})", pct(r["learned"])]
            if j == "cs":
                cells.append(pct(r["sources"].get(LIT, 0)))
            e = err_json(os.path.join(w, f"{s}-heldout-{j}.err"))
            words += e.get("words_of_text", 0)
            cpu += e.get("cpu_seconds", 0)
            tokens += e.get("tokens", 0)
            scored += e.get("scored_words", 0)
        cells.append(f"{tokens / max(1, scored):.0f}")
        cells.append(f"{words / max(1e-9, cpu):.0f}")
        print(f"| {s} | " + " | ".join(cells) + " |")
    print()
    print("Words/s of one thread: the held-out words over the processor time of the masked model "
          "alone, all threads summed.")

    print()
    print("### Ablations (learned combination, all held-out words, points)")
    print()
    print("| against | sk | cs |")
    print("|---|---:|---:|")
    shipped = {"sk": "spolocne-naraz", "cs": "pll-naraz"}

    def learned(way, j):
        path = os.path.join(w, f"{way}-{j}.json")
        return load(path)["learned"] if os.path.exists(path) else None

    def delta(a, b):
        if a is None or b is None:
            return "—"
        d = round(100 * (a - b), 2)
        return f"{d:+.2f}" if d else "0.00"

    rows = [
        ("joint masking − token by token", lambda j: ("spolocne-naraz", "pll-naraz")),
        ("int8 − float32", lambda j: (shipped[j] + "-int8", shipped[j])),
        ("cut head − whole vocabulary", lambda j: (shipped[j] + "-zrezana", shipped[j])),
        ("int8 and cut head − float32 whole", lambda j: (shipped[j] + "-int8-zrezana", shipped[j])),
    ]
    for name, ways_of in rows:
        print(f"| {name} | " + " | ".join(delta(learned(ways_of(j)[0], j), learned(ways_of(j)[1], j))
                                          for j in ("sk", "cs")) + " |")
    cells = []
    for j in ("sk", "cs"):
        path = os.path.join(w, f"{shipped[j]}-int8-zrezana-{j}.json")
        r = load(path) if os.path.exists(path) else None
        cells.append(delta(r["learned"], r["one"]) if r else "—")
    print("| learned combination − one weight (int8, cut head) | " + " | ".join(cells) + " |")

    print()
    print("### The shipped cascade (int8, cut head; joint masking, then each token in turn "
          "where the lead stays under the cut-off)")
    print()
    print("| language | cut-off, nats | weighed again % | joint alone % | token by token alone % | "
          "cascade % | marked % | errors marked % |")
    print("|---|---:|---:|---:|---:|---:|---:|---:|")
    for j in ("sk", "cs"):
        path = os.path.join(w, f"kaskada-{j}.json")
        if not os.path.exists(path):
            continue
        r = load(path)
        alone = [learned(f"{way}-int8-zrezana", j) for way in ("spolocne-naraz", "pll-naraz")]
        print(f"| {j} | {r['cut_nats']} | {100 * r['second_share']:.1f} | "
              + " | ".join(pct(a) if a is not None else "—" for a in alone)
              + f" | {pct(r['accuracy'])} | {pct(r['marked'])} | {100 * r['errors_held']:.1f} |")

    print()
    print("### Which words to weigh (shipped ways; the restorer's margin, 1/20 decade)")
    print()
    print("| language | weighed under | words weighed % | accuracy % | marked % | errors marked % |")
    print("|---|---:|---:|---:|---:|---:|")
    for j in ("sk", "cs"):
        for m in sorted((int(f.split("-")[1]) for f in os.listdir(w)
                         if f.startswith("prah-") and f.endswith(f"-{j}.json")), reverse=True):
            r = load(os.path.join(w, f"prah-{m}-{j}.json"))
            print(f"| {j} | {m} | {100 * r['scored_share']:.1f} | {pct(r['learned'])} | "
                  f"{pct(r['marked'])} | {100 * r['errors_held']:.1f} |")

    print()
    print("### The shipped combination, end to end (lexadra-bench-presny-doplnanie)")
    print()
    print("| language | source | words | restorer % | precise % | marked % | errors marked % |")
    print("|---|---|---:|---:|---:|---:|---:|")
    koniec = {}
    for j in ("sk", "cs"):
        r = load(os.path.join(w, f"koniec-{j}.json"))
        koniec[j] = r
        for name, s in list(r["files"].items()) + [("all", r["all"])]:
            print(f"| {j} | {os.path.basename(name)} | {s['words']} | "
                  f"{100 * s['right_before'] / s['words']:.2f} | {100 * s['right_after'] / s['words']:.2f} | "
                  f"{100 * s['marked'] / s['words']:.2f} | {100 * s['errors_marked'] / max(1, s['errors']):.1f} |")
    print()
    print("| figure | sk | cs | goal |")
    print("|---|---:|---:|---|")
    speed4 = {j: koniec[j]["all"]["words"] / koniec[j]["wall_seconds"] for j in koniec}
    one = {j: load(os.path.join(w, f"jedno-{j}.json")) for j in koniec}
    f32 = {j: load(os.path.join(w, f"jedno-float32-{j}.json")) for j in koniec}
    speed1 = {j: one[j]["all"]["words"] / one[j]["wall_seconds"] for j in koniec}
    speed32 = {j: f32[j]["all"]["words"] / f32[j]["wall_seconds"] for j in koniec}
    print(f"| words of text/s, 4 threads | {speed4['sk']:.0f} | {speed4['cs']:.0f} | ≥ 1,000 |")
    print(f"| words of text/s, 1 thread | {speed1['sk']:.0f} | {speed1['cs']:.0f} | ≥ 300 |")
    print(f"| words of text/s, 1 thread, float32 whole head | {speed32['sk']:.0f} | {speed32['cs']:.0f} | |")
    print(f"| peak memory, MB (4 threads / 1 thread, float32 whole head) | "
          f"{koniec['sk']['peak_mb']:.0f} / {f32['sk']['peak_mb']:.0f} | "
          f"{koniec['cs']['peak_mb']:.0f} / {f32['cs']['peak_mb']:.0f} | ≤ 600 int8 / ≤ 1,500 float32 |")
    print(f"| loading, s (shipped / float32 whole head) | {koniec['sk']['load_seconds']:.2f} / "
          f"{f32['sk']['load_seconds']:.2f} | {koniec['cs']['load_seconds']:.2f} / "
          f"{f32['cs']['load_seconds']:.2f} | ≤ 3 |")
    lit = koniec["cs"]["files"]
    lit = next((v for k, v in lit.items() if k.endswith(LIT)), None)
    print(f"| accuracy, all words % | {100 * koniec['sk']['all']['right_after'] / koniec['sk']['all']['words']:.2f} | "
          f"{100 * koniec['cs']['all']['right_after'] / koniec['cs']['all']['words']:.2f} | ≥ {GOALS['sk']} / ≥ {GOALS['cs']} |")
    if lit:
        print(f"| Czech literature % | | {100 * lit['right_after'] / lit['words']:.2f} | ≥ {GOALS['lit']} |")
    print("| doubtful: marked / errors held, % | " +
          " | ".join(f"{100 * koniec[j]['all']['marked'] / koniec[j]['all']['words']:.2f} / "
                     f"{100 * koniec[j]['all']['errors_marked'] / max(1, koniec[j]['all']['errors']):.1f}"
                     for j in ("sk", "cs")) + " | ≤ 8 / ≥ 80 |")
    print()
    print("Speed: the held-out words over the wall time of the masked model's weighing (the "
          "restorer's own time aside, a thousandth of it); one thread on the first tenth of the lines.")


if __name__ == "__main__":
    main()
