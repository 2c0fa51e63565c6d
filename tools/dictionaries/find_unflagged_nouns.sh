#!/usr/bin/env bash
# Prints the candidates for restored_nouns_ru.txt: lower-case entries of hunspell-ru without affix
# flags that the OpenCorpora morphology reads as a noun in the nominative singular. The printed
# list is then read by hand before it replaces restored_nouns_ru.txt.
# Needs hunspell-ru (apt-get install hunspell-ru) and Node.js with npm; installs the az package
# into a cache folder outside the repository.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/lumbrix-morphology"
if [ ! -d "$cache/node_modules/az" ]; then
  mkdir -p "$cache"
  npm install --prefix "$cache" --no-audit --no-fund az@0.2.3 >/dev/null
fi
python3 - <<'PY' | NODE_PATH="$cache/node_modules" node "$here/noun_check.js" "$cache/node_modules/az/dicts"
import re
words = set()
with open("/usr/share/hunspell/ru_RU.dic", encoding="utf-8") as dic:
    next(dic)
    for line in dic:
        word, _, flags = line.strip().partition("/")
        word = word.replace("ё", "е")
        if not flags and re.match(r"^[а-я]{3,}$", word):
            words.add(word)
print("\n".join(sorted(words)))
PY
