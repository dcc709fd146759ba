#!/usr/bin/env bash
# Start-up to a usable main window: starts the program RUNS times on an X server of its own
# (Xvfb with openbox, as on a user's desktop) in a HOME that already holds a settings file,
# as at every start after the first, and measures the time from the start of the process
# until its main window is mapped on the screen.
#   bench/startup_bench.sh [PROGRAM] [RUNS]
# PROGRAM defaults to build/main/app/tarnwell. The last line is the summary for scripts:
#   summary runs=N median_seconds=M best_seconds=B worst_seconds=W median_cpu_seconds=C
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$root/build/main/app/tarnwell}")
runs=${2:-10}
if [ ! -x "$program" ]; then
  echo "no program at $program (build the tarnwell target first)" >&2
  exit 2
fi

# The measuring part runs inside the X server that with_xvfb.sh starts.
measure=$(mktemp)
trap 'rm -f "$measure"' EXIT
cat >"$measure" <<'EOF'
set -euo pipefail
program=$1
runs=$2
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
settings="$home/halvorsk/tarnwell/settings"
mkdir -p "$settings"
printf '<?xml version="1.0"?>\n<data>\n\t<first_start>0</first_start>\n</data>\n' \
  >"$settings/interface.xml"
times=()
for _ in $(seq 1 "$runs"); do
  start=$(date +%s.%N)
  HOME="$home" "$program" >/dev/null 2>&1 &
  pid=$!
  shown=0
  for _ in $(seq 1 3000); do
    if xwininfo -name Tarnwell 2>/dev/null | grep -q 'Map State: IsViewable'; then
      shown=1
      break
    fi
    sleep 0.005
  done
  end=$(date +%s.%N)
  # CPU time of the process so far (user and system, in clock ticks): steadier than the
  # wall time on a busy machine.
  ticks=$(awk '{ print $14 + $15 }' "/proc/$pid/stat" 2>/dev/null || echo 0)
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if [ "$shown" = 0 ]; then
    echo "the main window did not appear" >&2
    exit 1
  fi
  seconds=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.6f", b - a }')
  cpu=$(awk -v t="$ticks" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.3f", t / hz }')
  printf 'run seconds=%.3f cpu_seconds=%s\n' "$seconds" "$cpu"
  times+=("$seconds $cpu")
done
cpu_median=$(printf '%s\n' "${times[@]}" | awk '{ print $2 }' | sort -n | awk '
  { t[NR] = $1 }
  END { printf "%.3f", (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2 }')
printf '%s\n' "${times[@]}" | awk '{ print $1 }' | sort -n | awk -v cpu="$cpu_median" '
  { t[NR] = $1 }
  END {
    median = (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
    printf "summary runs=%d median_seconds=%.3f best_seconds=%.3f worst_seconds=%.3f " \
           "median_cpu_seconds=%s\n", NR, median, t[1], t[NR], cpu
  }'
EOF
"$root/tests/support/with_xvfb.sh" --window-manager --screen 1600x1000x24 \
  bash "$measure" "$program" "$runs"
