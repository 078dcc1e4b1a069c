"""A fixed sample of the training text, to choose the weight on.

  vzorka.py WORK_FOLDER WORDS OUT.txt [SOURCE...]

WORK_FOLDER is build/model-work/L. Takes whole lines of its text/ files that heldout.txt
does not list (of the SOURCE files alone, when given), in an order shuffled with a fixed
seed, until about WORDS words; writes them to OUT.txt, one a line. The models of
`model/build --heldout` were trained on these lines; bench/mlm/run also builds models
without the SOURCE files, for a sample that the restorer never saw.
"""

import os
import random
import re
import sys

WORD = re.compile(r"[^\W\d_]+")


def main():
    folder, words, out = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    only = {os.path.join("text", s) for s in sys.argv[4:]}
    held = {l.strip() for l in open(os.path.join(folder, "heldout.txt"), encoding="utf-8")}
    lines = []
    for name in sorted(os.listdir(os.path.join(folder, "text"))):
        if os.path.join("text", name) in held or not name.endswith(".txt"):
            continue
        if only and os.path.join("text", name) not in only:
            continue
        with open(os.path.join(folder, "text", name), encoding="utf-8") as f:
            lines.extend(l.rstrip("\n") for l in f)
    random.Random(25).shuffle(lines)
    n = 0
    with open(out, "w", encoding="utf-8") as f:
        for l in lines:
            if n >= words:
                break
            f.write(l + "\n")
            n += len(WORD.findall(l))


if __name__ == "__main__":
    main()
