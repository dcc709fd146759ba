#!/usr/bin/env bash
# Checks that every C++ source is formatted, then builds and runs every test: the full
# build with GUI tests under Xvfb, the headless tests again with AddressSanitizer and
# UndefinedBehaviorSanitizer, then a short run of each libFuzzer target. Build folders
# live under build/.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
fuzz_seconds=${FUZZ_SECONDS:-20}

echo "== formatting"
scripts/check-format.sh

echo "== full build and tests"
cmake -S . -B build/main -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/main -j "$jobs"
ctest --test-dir build/main -j "$jobs" --output-on-failure

echo "== headless tests with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DTARNWELL_HEADLESS_ONLY=ON \
  -DTARNWELL_SANITIZE=address,undefined -DCMAKE_CXX_FLAGS=-O1 >/dev/null
cmake --build build/asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/asan -j "$jobs" -L headless --output-on-failure

echo "== fuzz targets (${fuzz_seconds}s each)"
CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNWELL_FUZZ=ON >/dev/null
cmake --build build/fuzz -j "$jobs"
shopt -s nullglob
for target in build/fuzz/fuzz/*_fuzz; do
  name=$(basename "$target")
  corpus=fuzz/corpus/${name%_fuzz}
  work=$(mktemp -d)
  [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
  echo "-- $name"
  "$target" -max_total_time="$fuzz_seconds" -max_len=4096 -rss_limit_mb=2048 "$work" 2>&1 | tail -n 3
  rm -rf "$work"
done

echo "== summary"
ctest --test-dir build/main -N | tail -n 1
echo "all tests passed"
