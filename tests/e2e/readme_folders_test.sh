#!/usr/bin/env bash
# The README's "Where things are" table names every folder of src/, so a newcomer finds each
# subsystem from it; a folder added or moved without a line there fails this test.
#   readme_folders_test.sh <source dir>
set -u
source=$1
section=$(sed -n '/^## Where things are/,/^## /p' "$source/README.md")
[ -n "$section" ] || { echo "FAIL: README.md has no \"Where things are\" section"; exit 1; }
failures=0
while IFS= read -r dir; do
  grep -qF "| \`$dir/\` |" <<<"$section" || { echo "FAIL: $dir/ is not listed in the README's \"Where things are\""; failures=$((failures + 1)); }
done < <(cd "$source" && find src -mindepth 1 -type d | sort)
# And every folder the table names under src/ exists.
while IFS= read -r dir; do
  [ -d "$source/$dir" ] || { echo "FAIL: the README lists $dir/, which does not exist"; failures=$((failures + 1)); }
done < <(grep -oE '^\| `src/[^`]*/` \|' <<<"$section" | sed -E 's/^\| `(.*)\/` \|$/\1/')
[ "$failures" -eq 0 ] && echo "every folder of src/ is listed"
exit $((failures > 0))
