#!/usr/bin/env python3
"""Builds tools/levels/common_en.txt, the words an English crossword may use.

They are SCOWL's two smallest sizes (10 and 20: the everyday core of the language, the same
words as the editor's dictionary_small_en), three to seven letters, lower case a-z, minus
blocklist_en.txt. Only words present in both of the game's English dictionaries are kept, so
every crossword word can be traced on the board and passes the editor's check.

Run once:  apt-get install -y scowl
Then:      python3 tools/levels/make_common_en.py
"""
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.normpath(os.path.join(HERE, "..", "..", "resources", "Data"))
SCOWL_DIR = "/usr/share/dict/scowl"
SIZES = (10, 20)
PARTS = ("english-words", "american-words")
WORD = re.compile(r"^[a-z]{3,7}$")


def read_words(path):
    with open(path, encoding="utf-8", errors="replace") as source:
        return {line.strip() for line in source if line.strip() and not line.startswith("#")}


def main():
    scowl = set()
    for part in PARTS:
        for size in SIZES:
            scowl |= {w for w in read_words(os.path.join(SCOWL_DIR, "%s.%d" % (part, size))) if WORD.match(w)}
    blocked = read_words(os.path.join(HERE, "blocklist_en.txt"))
    game = read_words(os.path.join(DATA, "dictionary_en.txt"))
    editor = read_words(os.path.join(DATA, "dictionary_small_en.txt"))
    words = sorted((scowl - blocked) & game & editor)
    with open(os.path.join(HERE, "common_en.txt"), "w", encoding="utf-8", newline="\n") as out:
        out.write("\n".join(words) + "\n")
    print("common_en.txt: %d words" % len(words))


if __name__ == "__main__":
    main()
