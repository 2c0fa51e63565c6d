#!/usr/bin/env python3
"""Builds the game's word lists from Debian's word-list packages.

Russian: the nouns of hunspell-ru in their dictionary form (nominative singular).
English: SCOWL's common sizes; a larger list for the game, a smaller one for the editor.

Every list: lower case, letters of its alphabet only, 3 letters or more, one word per
line, sorted, unique; "ё" is written as "е" (the level files do the same). No list holds a word
of the language's block list (offensive, vulgar and sexual words and slurs, with their
inflected forms); the English lists leave out archaic words; the Russian list adds the
hand-checked nouns that hunspell lists without affix flags (restored_nouns_ru.txt) and the
plural-only and modern nouns players try (added_nouns_ru.txt); the English game list adds
SCOWL's British spellings and a few modern words (added_words_en.txt).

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

# Two-letter entries are letter and note names (ар, ер, es, ti) or too short to be a find.
RUSSIAN_WORD = re.compile(r"^[а-я]{3,}$")
ENGLISH_WORD = re.compile(r"^[a-z]{3,}$")
# Words without a vowel are letter plurals (cs, ts) and bare interjections (hmm, tsk).
ENGLISH_VOWEL = re.compile(r"[aeiouy]")
CONSONANTS_AND_SOFT_SIGN = set("бвгджзклмнпрстфхцчшщь")

ENGLISH_SIZES = (10, 20, 35, 40, 50)       # the game's list
SMALL_ENGLISH_SIZES = (10, 20)             # the editor's list
SCOWL_PARTS = ("english-words", "american-words")
# British spellings (theatre, centre, tyre, cosy, grey) are bonus words of the game's list only:
# a crossword word must be in the editor's list too.
BRITISH_PART = "british-words"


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


def scowl_words(sizes, parts=SCOWL_PARTS):
    words = set()
    for part in parts:
        for size in sizes:
            path = os.path.join(SCOWL_DIR, "%s.%d" % (part, size))
            # SCOWL's lists are Latin-1 in older releases, UTF-8 in newer ones.
            with open(path, encoding="utf-8", errors="replace") as source:
                for line in source:
                    word = line.strip()
                    if ENGLISH_WORD.match(word) and ENGLISH_VOWEL.search(word):
                        words.add(word)
    return words


HERE = os.path.dirname(os.path.abspath(__file__))


def read_word_file(name):
    """The words of one of the hand-kept lists beside this script ('#' starts a comment)."""
    with open(os.path.join(HERE, name), encoding="utf-8") as source:
        return {line.strip().replace("ё", "е") for line in source
                if line.strip() and not line.startswith("#")}


def blocked_forms(words, blocked):
    """The blocked words and their plurals (-s, or -es after a hissing sound) that occur in words.
    Verb forms are listed in the block list itself: a rule for them would also catch innocent
    words (rap beside rape)."""
    found = set()
    for base in blocked:
        plural = base + ("es" if base.endswith(("s", "x", "z", "ch", "sh")) else "s")
        found.update(form for form in (base, plural) if form in words)
    return found


def clean(words, blocked, left_out=frozenset()):
    return words - blocked_forms(words, blocked) - set(left_out)


def write_list(path, words):
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write("\n".join(sorted(words)))
        out.write("\n")
    print("%s: %d words" % (path, len(words)))


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.normpath(os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "Data"))
    blocked_ru = read_word_file("blocklist_ru.txt")
    blocked_en = read_word_file("blocklist_en.txt")
    archaic_en = read_word_file("archaic_en.txt")
    russian = russian_nouns() | {w for w in read_word_file("restored_nouns_ru.txt") | read_word_file("added_nouns_ru.txt")
                                 if RUSSIAN_WORD.match(w)}
    write_list(os.path.join(out_dir, "dictionary_ru.txt"), clean(russian, blocked_ru))
    english = (scowl_words(ENGLISH_SIZES) | scowl_words(ENGLISH_SIZES, (BRITISH_PART,)) |
               {w for w in read_word_file("added_words_en.txt") if ENGLISH_WORD.match(w)})
    write_list(os.path.join(out_dir, "dictionary_en.txt"), clean(english, blocked_en, archaic_en))
    write_list(os.path.join(out_dir, "dictionary_small_en.txt"),
               clean(scowl_words(SMALL_ENGLISH_SIZES), blocked_en, archaic_en))


if __name__ == "__main__":
    main()
