#!/usr/bin/env python3
"""Builds the game's word lists from Debian's word-list packages.

Russian: the nouns of hunspell-ru in their dictionary form (nominative singular).
English: SCOWL's common sizes; a larger list for the game, a smaller one for the editor.

Every list: lower case, letters of its alphabet only, 2 letters or more, one word per
line, sorted, unique; "ё" is written as "е" (the level files do the same).

Run as root once:  apt-get install -y hunspell-ru scowl
Then:              python3 tools/dictionaries/make_dictionaries.py [resources/Data]
"""
import os
import re
import sys

HUNSPELL_RU = "/usr/share/hunspell/ru_RU"
SCOWL_DIR = "/usr/share/dict/scowl"

# Affix flags of ru_RU.aff whose rules decline a noun from its nominative singular.
NOUN_FLAGS = set("FGHIJKN")
# O also declines nouns with a fleeting vowel (резец, лесок), but the same flag is given to
# plural-only words (гусли) and possessive adjectives (налимий): only a base ending in a
# consonant other than й, or in a soft sign, is a singular noun.
FLEETING_VOWEL_FLAG = "O"
# E mixes adjective comparatives with a few soft-stem nouns (горбыль, квашня).
MIXED_FLAG = "E"
ADJECTIVE_FLAG = "A"
# H declines feminine nouns in -а and -я; the same flag also marks spare instrumental forms
# (водицей beside водица) and pronouns (твоей): a base in -й is never a nominative.
FEMININE_FLAG = "H"

RUSSIAN_WORD = re.compile(r"^[а-я]{2,}$")
ENGLISH_WORD = re.compile(r"^[a-z]{2,}$")
# Words without a vowel are letter plurals (cs, ts) and bare interjections (hmm, tsk).
ENGLISH_VOWEL = re.compile(r"[aeiouy]")
CONSONANTS_AND_SOFT_SIGN = set("бвгджзклмнпрстфхцчшщь")

ENGLISH_SIZES = (10, 20, 35, 40, 50)       # the game's list
SMALL_ENGLISH_SIZES = (10, 20)             # the editor's list
SCOWL_PARTS = ("english-words", "american-words")


def is_russian_noun(word, flags):
    noun_flags = flags & NOUN_FLAGS
    if noun_flags == {FEMININE_FLAG} and word.endswith("й"):
        return False
    if noun_flags:
        return True
    if FLEETING_VOWEL_FLAG in flags and word[-1] in CONSONANTS_AND_SOFT_SIGN:
        return True
    if MIXED_FLAG in flags and ADJECTIVE_FLAG not in flags and word[-1] in "ья":
        return True
    return False


def russian_nouns():
    words = set()
    with open(HUNSPELL_RU + ".dic", encoding="utf-8") as dic:
        next(dic)  # the first line is the entry count
        for line in dic:
            entry = line.strip()
            word, _, flags = entry.partition("/")
            # A capital letter marks a proper noun or an abbreviation: never taken.
            word = word.replace("ё", "е")
            if RUSSIAN_WORD.match(word) and is_russian_noun(word, set(flags)):
                words.add(word)
    return words


def scowl_words(sizes):
    words = set()
    for part in SCOWL_PARTS:
        for size in sizes:
            path = os.path.join(SCOWL_DIR, "%s.%d" % (part, size))
            # SCOWL's lists are Latin-1 in older releases, UTF-8 in newer ones.
            with open(path, encoding="utf-8", errors="replace") as source:
                for line in source:
                    word = line.strip()
                    if ENGLISH_WORD.match(word) and ENGLISH_VOWEL.search(word):
                        words.add(word)
    return words


def write_list(path, words):
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write("\n".join(sorted(words)))
        out.write("\n")
    print("%s: %d words" % (path, len(words)))


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.normpath(os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "Data"))
    write_list(os.path.join(out_dir, "dictionary_ru.txt"), russian_nouns())
    write_list(os.path.join(out_dir, "dictionary_en.txt"), scowl_words(ENGLISH_SIZES))
    write_list(os.path.join(out_dir, "dictionary_small_en.txt"), scowl_words(SMALL_ENGLISH_SIZES))


if __name__ == "__main__":
    main()
