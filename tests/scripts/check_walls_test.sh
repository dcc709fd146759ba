#!/usr/bin/env bash
# The wall check on small planted trees: a clean tree passes, every kind of breach fails
# and is named, and the allowed uses of each folder pass.
#   check_walls_test.sh <check-walls.sh>
set -u
check=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A tree with one file per headless folder, each including only what it may.
clean_tree() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree"/{core,texts,data,runs,engines/linear,engines/true_shape}
  cd "$work/tree" || exit 2
  printf '#include <vector>\n#include "core/a.h"\n' >core/a.cpp
  printf '#include "core/a.h"\n#include "texts/t.h"\n' >texts/t.cpp
  printf '#include "core/a.h"\n#include "engines/linear/l.h"\n#include "l.h"\n' >engines/linear/l.cpp
  printf '#include "core/a.h"\n#include "engines/true_shape/s.h"\n' >engines/true_shape/s.cpp
  printf '#include "texts/t.h"\n#include "engines/true_shape/true_shape_technical_parameters.h"\n' >data/d.cpp
  printf '#include "data/d.h"\n#include "engines/linear/l.h"\n#include "texts/t.h"\n' >runs/r.cpp
  echo 'tarnwell_library(tarnwell_core DEPS PkgConfig::PUGIXML)' >core/CMakeLists.txt
  printf 'tarnwell_library(tarnwell_data DEPS tarnwell_core\n  tarnwell_texts tarnwell_true_shape_parameters)\n' >data/CMakeLists.txt
  printf '%s\n' 'tarnwell_library(tarnwell_true_shape_parameters' \
    '  SOURCES true_shape_technical_parameters.cpp DEPS tarnwell_core)' \
    'tarnwell_library(tarnwell_true_shape DEPS tarnwell_core tarnwell_true_shape_parameters)' \
    >engines/true_shape/CMakeLists.txt
  printf '#include "engines/true_shape/true_shape_technical_parameters.h"\n#include "core/a.h"\n' \
    >engines/true_shape/true_shape_technical_parameters.cpp
  echo 'tarnwell_library(tarnwell_runs DEPS tarnwell_data tarnwell_linear)' >runs/CMakeLists.txt
}

# expect <pass|fail> <what> [<file> <line to add>]: plants the line in a clean tree and
# runs the check; a failure must name the planted file.
expect() {
  local want=$1 what=$2 file=${3:-} line=${4:-}
  clean_tree
  [ -n "$file" ] && printf '%s\n' "$line" >>"$file"
  local output status
  output=$("$check" "$work/tree" 2>&1)
  status=$?
  if [ "$want" = pass ] && [ $status -ne 0 ]; then
    echo "FAIL: $what: the check failed on an allowed tree:"; echo "$output"
    failures=$((failures + 1))
  elif [ "$want" = fail ] && { [ $status -eq 0 ] || ! grep -q "^$file" <<<"$output"; }; then
    echo "FAIL: $what: the check did not name the breach in $file (status $status):"
    echo "$output"
    failures=$((failures + 1))
  else
    echo "ok: $what"
  fi
}

expect pass "a clean tree"
expect pass "runs uses every headless folder" runs/r.cpp '#include "engines/true_shape/s.h"'
expect pass "data uses an engine's parameter record" data/d.cpp \
  '#include "engines/linear/linear_technical_parameters.h"'
expect fail "core reaches data" core/a.cpp '#include "data/parts.h"'
expect fail "core reaches an engine" core/a.cpp '#include "engines/true_shape/offset_polygon.h"'
expect fail "core reaches the toolkit" core/a.cpp '#include <wx/string.h>'
expect fail "texts reaches data" texts/t.cpp '#include "data/d.h"'
expect fail "an engine reaches another engine" engines/true_shape/s.cpp \
  '#include "engines/linear/random_generator.h"'
expect fail "an engine reaches runs" engines/linear/l.cpp '#include "runs/project.h"'
expect fail "data reaches an engine beyond its parameter record" data/d.cpp \
  '#include "engines/linear/pattern.h"'
expect fail "data reaches runs" data/d.cpp '#include "runs/project.h"'
expect fail "data reaches the windows" data/d.cpp '#include "dialogs/drawing.h"'
expect fail "data reaches the toolkit" data/d.cpp '  #  include <wx/font.h>'
expect fail "runs reaches the windows" runs/r.cpp '#include "app/vorn_app.h"'
expect fail "core links texts" core/CMakeLists.txt 'tarnwell_library(tarnwell_more DEPS tarnwell_texts)'
expect fail "data links the toolkit" data/CMakeLists.txt \
  'tarnwell_library(tarnwell_more DEPS tarnwell_core wx_gui)'
expect fail "data links a whole engine" data/CMakeLists.txt \
  'tarnwell_library(tarnwell_more DEPS tarnwell_true_shape)'
expect fail "a parameter record reaches the rest of its engine" \
  engines/true_shape/true_shape_technical_parameters.cpp '#include "engines/true_shape/s.h"'
expect fail "a record library builds more than the record" engines/true_shape/CMakeLists.txt \
  'tarnwell_library(tarnwell_more_parameters SOURCES s.cpp DEPS tarnwell_core)'

[ $failures -eq 0 ] || { echo "$failures case(s) failed"; exit 1; }
echo "all cases hold"
