#!/usr/bin/env bash
# Checks that the tracked C++ sources follow .clang-format; lists every file that does not
# and exits 1. With file arguments only those are checked (e.g. the files a change
# touches: scripts/check-format.sh $(git diff --name-only main -- '*.cpp' '*.h')).
set -uo pipefail
cd "$(dirname "$0")/.."
format=${CLANG_FORMAT:-clang-format}
if ! command -v "$format" >/dev/null; then
  echo "$format not found (scripts/install-deps.sh installs it)"
  exit 2
fi
if [ $# -gt 0 ]; then
  files=()
  for f in "$@"; do
    case $f in *.cpp | *.h) [ -f "$f" ] && files+=("$f") ;; esac
  done
else
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
fi
unformatted=()
for f in "${files[@]}"; do
  "$format" --dry-run --Werror "$f" >/dev/null 2>&1 || unformatted+=("$f")
done
if [ ${#unformatted[@]} -gt 0 ]; then
  printf 'not formatted: %s\n' "${unformatted[@]}"
  echo "${#unformatted[@]} file(s) differ from .clang-format; scripts/format-tree.sh formats them"
  exit 1
fi
echo "${#files[@]} file(s) formatted"
