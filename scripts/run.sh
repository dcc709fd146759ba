#!/usr/bin/env bash
# Builds the program and starts it. Extra arguments go to the program (a parts file).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/main -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/main -j "$(nproc)" --target tarnwell
exec build/main/app/tarnwell "$@"
