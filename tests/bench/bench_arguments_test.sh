#!/usr/bin/env bash
# The benchmark programs on broken command lines: every refused argument ends with its
# status and a message on stderr that names what was wrong, before anything runs; an
# input that cannot be read, a layout that cannot be written and a plan that leaves pieces
# unplaced end with 1; small valid runs end with 0 and the last line scripts read.
#   bench_arguments_test.sh <folder of the bench programs>
set -u
bench=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

printf '3\n100\n50\n40\n30\n' >"$work/linear.txt"
printf 'stock 100 100 0\npart 30 20 4 1\n' >"$work/sheet.txt"
mkdir "$work/empty"
: >"$work/plain-file"

# run <program> <argument>...: sets status, out and err.
run() {
  local program=$1
  shift
  "$bench/$program" "$@" >"$work/out" 2>"$work/err"
  status=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}

fail() {
  echo "FAIL: $*"
  echo "  status $status; stderr: $err"
  echo "  last line of stdout: $(tail -n 1 <<<"$out")"
  failures=$((failures + 1))
}

# expect <status> <text stderr must hold> <program> <argument>...
# A refused command line (status 2) must not have run anything.
expect() {
  local want=$1 message=$2
  shift 2
  run "$@"
  local what="$*"
  if [ "$status" -ne "$want" ]; then
    fail "$what: status $status, not $want"
  elif ! grep -qF -- "$message" <<<"$err"; then
    fail "$what: stderr does not hold \"$message\""
  elif [ "$want" -eq 2 ] && grep -qE '^(summary|total) ' <<<"$out"; then
    fail "$what: refused, yet it ran"
  else
    echo "ok: $what"
  fi
}

# Numbers that are not wholly a number, or lie outside the option's range.
whole() { echo "$1 takes a whole number from $2 to $3, not $4"; }
any_int() { whole "$1" -2147483648 2147483647 "$2"; }
expect 2 "$(whole --kerf 0 2147483647 abc)" linear_bench --kerf abc "$work/linear.txt"
expect 2 "$(whole --kerf 0 2147483647 -5)" linear_bench --kerf -5 "$work/linear.txt"
expect 2 "$(whole --level 1 2147483647 0)" linear_bench --level 0 "$work/linear.txt"
expect 2 "$(any_int --seed 1.5)" linear_bench --seed 1.5 "$work/linear.txt"
expect 2 "$(any_int --seed 99999999999)" linear_bench --seed 99999999999 "$work/linear.txt"
expect 2 "$(whole --level 1 2147483647 ' 5')" linear_bench --level ' 5' "$work/linear.txt"
expect 2 "usage:" linear_bench "$work/linear.txt" --kerf
expect 2 "usage:" linear_bench --bogus "$work/linear.txt"
expect 2 "$(whole --kerf 0 2147483647 abc)" rectangular_bench --kerf abc "$work/sheet.txt"
expect 2 "$(whole --kerf 0 2147483647 -5)" rectangular_bench --kerf -5 "$work/sheet.txt"
expect 2 "$(whole --engine 0 2 3)" rectangular_bench --engine 3 "$work/sheet.txt"
expect 2 "$(whole --level 1 2147483647 0)" rectangular_bench --level 0 "$work/sheet.txt"
expect 2 "$(any_int --seed x)" rectangular_bench --seed x "$work/sheet.txt"
expect 2 "$(whole --stages 1 2147483647 0)" rectangular_bench --stages 0 "$work/sheet.txt"
expect 2 "$(whole --first-direction 0 2 3)" rectangular_bench --first-direction 3 "$work/sheet.txt"
expect 2 "$(any_int --job-seed 7x)" rectangular_bench --job-seed 7x --generate 5
expect 2 "--generate takes whole numbers from 1 to 9999999 separated by commas, not 0" \
  rectangular_bench --generate 0
expect 2 "not 20,abc" rectangular_bench --generate 20,abc
expect 2 "not 20," rectangular_bench --generate 20,
expect 2 "usage:" rectangular_bench "$work/sheet.txt" --kerf
expect 2 "$(whole 'a row count' 1 2147483647 abc)" project_bench abc
expect 2 "$(whole 'a row count' 1 2147483647 -5)" project_bench -5
expect 2 "$(whole 'a row count' 1 2147483647 0)" project_bench 0
expect 2 "$(whole stock= 1 2147483647 abc)" project_bench stock=abc 10
expect 2 "$(whole --level 1 2147483647 abc)" nesting_bench --level abc --synthetic 5
expect 2 "--resolution takes a number above 0, not 0" nesting_bench --resolution 0 --synthetic 5
expect 2 "--resolution takes a number above 0, not inf" nesting_bench --resolution inf --synthetic 5
expect 2 "$(any_int --seed 5x)" nesting_bench --seed 5x --synthetic 5
expect 2 "--kerf takes a number not below 0, not -1" nesting_bench --kerf -1 --synthetic 5
expect 2 "$(whole --job-seed 0 9223372036854775807 -1)" nesting_bench --job-seed -1 --synthetic 5
expect 2 "--synthetic takes N or N:LxW" nesting_bench --synthetic 5x
expect 2 "--synthetic takes N or N:LxW" nesting_bench --synthetic 5:100x
expect 2 "$(whole trials= 0 2147483647 abc)" stop_latency_bench trials=abc linear10
expect 2 "$(whole seed= 0 4294967295 -1)" stop_latency_bench seed=-1 linear10
expect 2 "latest= takes a number not below 0.05, not x" stop_latency_bench latest=x linear10
expect 2 "latest= takes a number not below 0.05, not 0.01" stop_latency_bench latest=0.01 linear10
expect 2 "$(whole linear 1 2147483647 abc)" stop_latency_bench linearabc
expect 2 "$(whole sheets 1 2147483647 0)" stop_latency_bench sheets0
expect 2 "unknown argument bogus" stop_latency_bench bogus

# Inputs that give nothing to run.
missing="$work/missing.txt"
expect 1 "$missing: does not exist" linear_bench "$missing"
expect 1 "$missing: does not exist" rectangular_bench "$missing"
expect 1 "$missing: does not exist" nesting_bench "$missing"
expect 1 "$work/empty: no instance file" linear_bench "$work/empty"
expect 1 "$work/empty/reference.tsv: does not exist" rectangular_bench "$work/empty"
expect 1 "$work/empty: no reference.tsv" nesting_bench "$work/empty"
expect 1 "$missing: does not exist" linear_bench "$work/linear.txt" "$missing"

# A plan that leaves a piece off every bar (here one longer than the bar) is no success:
# the piece count is named and the run still ends with its total line.
printf '2\n100\n50\n150\n' >"$work/too-long.txt"
expect 1 "$work/too-long.txt: only 1 of 2 pieces placed" linear_bench "$work/too-long.txt"
grep -q '^total ' <<<"$out" || fail "linear_bench with an unplaced piece: no total line"

# A layouts folder that cannot be made stops the run before it starts; a layout file that
# cannot be written (a folder stands in its place) is named, and the run still ends with
# its summary.
unmakeable="$work/plain-file/layouts"
expect 2 "cannot make $unmakeable" rectangular_bench --layouts "$unmakeable" --generate 5
expect 2 "cannot make $unmakeable" nesting_bench --layouts "$unmakeable" --synthetic 5
mkdir -p "$work/blocked/synthetic_n5_seed7.txt" "$work/blocked/synthetic-5.txt"
for tool in "rectangular_bench --generate 5" "nesting_bench --synthetic 5"; do
  # shellcheck disable=SC2086 # the program and its arguments
  expect 1 "cannot write $work/blocked/synthetic" $tool --layouts "$work/blocked"
  grep -q '^summary ' <<<"$out" || fail "$tool with a blocked layout file: no summary line"
done

# valid <prefix of the last line> <program> <argument>...: a clean run whose last line, the
# one scripts read, starts as given and reports wall and processor time.
valid() {
  local prefix=$1
  shift
  run "$@"
  local last
  last=$(tail -n 1 <<<"$out")
  if [ "$status" -ne 0 ] || [ -n "$err" ] || ! grep -q "^$prefix" <<<"$last"; then
    fail "$*: not a clean run"
  elif ! grep -Eq "seconds=[0-9.]+ .*cpu_seconds=[0-9.]+" <<<"$last"; then
    fail "$*: the last line gives no wall and processor time: $last"
  else
    echo "ok: $*"
  fi
}
valid "total files=1 " linear_bench --level 1 --kerf 0 --seed -3 "$work/linear.txt"
valid "summary instances=1 " rectangular_bench --kerf 2 --engine 2 "$work/sheet.txt"
valid "summary instances=1 " rectangular_bench --layouts "$work/new/layouts" --generate 5
[ -s "$work/new/layouts/synthetic_n5_seed7.txt" ] || fail "rectangular_bench made no layout file"
valid "summary jobs=1 failed=0 " project_bench stock=50 10
valid "summary instances=1 " nesting_bench --synthetic 5:500x300.5 --resolution 0.5 --kerf 0.5
valid "summary instances=1 " nesting_bench --layouts "$work/new/nesting" --synthetic 5
[ -s "$work/new/nesting/synthetic-5.txt" ] || fail "nesting_bench made no layout file"
valid "largest delay" stop_latency_bench trials=1 seed=4294967295 latest=0.05 linear10

[ $failures -eq 0 ] || { echo "$failures case(s) failed"; exit 1; }
echo "all cases hold"
