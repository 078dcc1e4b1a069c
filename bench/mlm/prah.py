"""The margin threshold under which a share of the words falls.

  prah.py SHARE CANDIDATES.jsonl...

Prints the smallest whole threshold T such that at least SHARE (e.g. 0.12) of all the
alphabetic words have a margin under T. It reads margins only, never the original words.
"""

import json
import sys


def main():
    share = float(sys.argv[1])
    margins, words = [], 0
    for path in sys.argv[2:]:
        for line in open(path, encoding="utf-8"):
            for w in json.loads(line)["words"]:
                words += 1
                if w[3] >= 0:
                    margins.append(w[3])
    margins.sort()
    need = int(share * words + 0.999999)
    print(margins[need - 1] + 1 if need <= len(margins) else margins[-1] + 1)


if __name__ == "__main__":
    main()
