#!/usr/bin/env bash
# Checks the layers of the display-free libraries: every #include of a headless folder
# and every library its CMakeLists.txt links must lie in a folder it may use, and none
# may reach the toolkit. Prints each breach and exits 1; exits 0 on a clean tree.
#   check-walls.sh [source-root]
set -u
root=${1:-$(dirname "$0")/..}
cd "$root" || exit 2

# folder: what it may include besides the standard library and system headers. An
# engine stands for every engines/<name> folder and may use only its own.
declare -A allowed=(
  [core]="core"
  [texts]="core texts"
  [engine]="core own"
  [data]="core texts data records"
  [runs]="core texts engines data runs"
)
# The engines' parameter records and their field tables, the only part of an engine that
# data may use: each record stands on core alone and is built as a library of its own
# (named by the second pattern, of the record's sources only), so data links no engine.
records_pattern='^engines/[a-z_]+/[a-z_]*(technical_parameters|parameter_fields)\.(h|cpp)$'
record_library_pattern='^tarnwell_[a-z_]+_parameters$'
# Where each project library lives.
declare -A library_folder=(
  [tarnwell_core]=core [tarnwell_texts]=texts [tarnwell_data]=data [tarnwell_runs]=runs
  [tarnwell_linear]=engines/linear [tarnwell_rectangular]=engines/rectangular
  [tarnwell_true_shape]=engines/true_shape [tarnwell_dialogs]=dialogs [tarnwell_app]=app
  [tarnwell_true_shape_parameters]=engines/true_shape
)

folders=(core texts data runs)
for engine in engines/*/; do folders+=("${engine%/}"); done

breaches=0
breach() {
  echo "$1"
  breaches=$((breaches + 1))
}

# May code of folder $1 use something in folder $2 (a path such as "data" or
# "engines/linear")? $3 is the included file, for the parameter records.
may_use() {
  local from=$1 to=$2 file=$3 kind=$1
  [[ $from == engines/* ]] && kind=engine
  for rule in ${allowed[$kind]}; do
    case $rule in
      own) [[ $to == "$from" ]] && return 0 ;;
      engines) [[ $to == engines/* ]] && return 0 ;;
      records) [[ $file =~ $records_pattern ]] && return 0 ;;
      *) [[ $to == "$rule" ]] && return 0 ;;
    esac
  done
  return 1
}

for folder in "${folders[@]}"; do
  [ -d "$folder" ] || continue
  while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    text=${rest#*:}
    if [[ $text =~ \#[[:space:]]*include[[:space:]]*\<(wx/[^>]*)\> ]]; then
      breach "$file:$line: the toolkit header <${BASH_REMATCH[1]}> in a display-free folder"
    elif [[ $text =~ \#[[:space:]]*include[[:space:]]*\"([^\"]*)\" ]]; then
      included=${BASH_REMATCH[1]}
      case $included in
        engines/*/*) to=$(echo "$included" | cut -d/ -f1-2) ;;
        */*) to=${included%%/*} ;;
        *) to=$folder ;;  # beside the including file
      esac
      may_use "$folder" "$to" "$included" ||
        breach "$file:$line: \"$included\" reaches $to, above $folder"
      # A record may use core and the other records of its own engine (its field table).
      if [[ $file =~ $records_pattern && $to != core &&
        ! ($included =~ $records_pattern && ${included%/*} == "${file%/*}") ]]; then
        breach "$file:$line: \"$included\" in a parameter record, which may use only core"
      fi
    fi
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include' "$folder"/*.h "$folder"/*.cpp 2>/dev/null)

  cmake_file=$folder/CMakeLists.txt
  [ -f "$cmake_file" ] || continue
  while IFS= read -r call; do
    words=($(echo "$call" | tr '()' '  '))
    name=${words[1]}
    if [[ $name =~ $record_library_pattern ]]; then
      # A record library lists its sources, and they are records.
      sources=$(printf '%s\n' "${words[@]}" | sed -n '/^SOURCES$/,/^[A-Z]*$/p' | grep -v '^[A-Z]*$')
      [ -n "$sources" ] || breach "$cmake_file: $name lists no SOURCES"
      for source in $sources; do
        [[ $folder/$source =~ $records_pattern ]] ||
          breach "$cmake_file: $name builds $source, which is no parameter record"
      done
    fi
    for library in $(printf '%s\n' "${words[@]}" | sed -n '/^DEPS$/,$p' | tail -n +2); do
      case $library in
        wx_*) breach "$cmake_file: links the toolkit ($library)" ;;
        tarnwell_*)
          to=${library_folder[$library]:-unknown}
          may_use "$folder" "$to" "" ||
            [[ $folder == data && $to == engines/* && $library =~ $record_library_pattern ]] ||
            breach "$cmake_file: links $library ($to), above $folder" ;;
      esac
    done
  done < <(tr '\n' ' ' <"$cmake_file" | grep -o 'tarnwell_library([^)]*)')
done

if [ "$breaches" -gt 0 ]; then
  echo "$breaches breach(es) of the display-free layers"
  exit 1
fi
echo "walls hold"
