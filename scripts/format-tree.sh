#!/usr/bin/env bash
# Formats every tracked C++ source in place after .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
format=${CLANG_FORMAT:-clang-format}
git ls-files -z '*.cpp' '*.h' | xargs -0 -n 50 "$format" -i
