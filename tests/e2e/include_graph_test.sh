#!/usr/bin/env bash
# tools/include-graph.py on small source trees: a member defined in another folder than the one
# whose header declares its class fails the check (an edge no include shows); a class defined
# where it is declared passes.
#   include_graph_test.sh <source dir>
set -u
tool="$1/tools/include-graph.py"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/shared" "$tree/words"
cat >"$tree/shared/Helpers.h" <<'CPP'
#pragma once
class Helpers {
 public:
  static bool IsWord(const char* word);
};
CPP
cat >"$tree/shared/Helpers.cpp" <<'CPP'
#include "shared/Helpers.h"
bool Helpers::IsWord(const char* word) { return word != nullptr; }
CPP
cat >"$tree/words/Dictionary.cpp" <<'CPP'
#include "shared/Helpers.h"
namespace {
int Count() { return Helpers::IsWord("a") ? 1 : 0; }
}  // namespace
CPP
failures=0
python3 "$tool" --src "$tree" >/dev/null 2>"$tree/clean.err" || {
  echo "FAIL: a class defined where it is declared is refused:"; cat "$tree/clean.err"; failures=$((failures + 1)); }
# The definition moves to the folder above the declaring one.
sed -i '/Helpers::IsWord/d' "$tree/shared/Helpers.cpp"
echo 'bool Helpers::IsWord(const char* word) { return word != nullptr; }' >>"$tree/words/Dictionary.cpp"
if python3 "$tool" --src "$tree" >/dev/null 2>"$tree/moved.err"; then
  echo "FAIL: a member of a shared class defined in words passes"; failures=$((failures + 1))
elif ! grep -q "words/Dictionary.cpp defines Helpers::IsWord, which shared declares" "$tree/moved.err"; then
  echo "FAIL: the error does not name the definition:"; cat "$tree/moved.err"; failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] && echo "a member defined away from its class's folder is caught"
exit $((failures > 0))
