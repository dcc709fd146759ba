#!/usr/bin/env bash
# Screenshots of the main window after Start on the sample project (in English, Thai,
# Korean, Hindi, Russian and Arabic), of the technical settings dialog and of the
# adhesive labels dialog, as PNG files in the folder given (made when missing). The
# windows are shown on an X server of their own (Xvfb, 1600 x 1000, with the openbox
# window manager) in a fresh HOME, as at a user's first start.
#   scripts/screenshots.sh FOLDER
set -euo pipefail
if [ $# -ne 1 ]; then
  echo "usage: $0 FOLDER" >&2
  exit 2
fi
mkdir -p "$1"
out=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
build="${TARNWELL_BUILD_DIR:-$root/build/dev}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j 3 --target tarnwell_screenshots >/dev/null
"$root/tests/support/with_xvfb.sh" --window-manager --screen 1600x1000x24 \
  "$build/tests/screenshots/tarnwell_screenshots" "$out"
