#!/usr/bin/env bash
# Runs msgfmt --check on every translation PO file of the given folder. Without msgfmt
# the test is skipped (exit 77), not passed.
set -euo pipefail
po_dir=$1
if ! command -v msgfmt >/dev/null 2>&1; then
  echo "msgfmt not found (install gettext): PO files not checked"
  exit 77
fi
shopt -s nullglob
files=("$po_dir"/*.po)
if [ "${#files[@]}" -eq 0 ]; then
  echo "no PO files in $po_dir" >&2
  exit 1
fi
status=0
for po in "${files[@]}"; do
  if msgfmt --check --output-file=/dev/null "$po"; then
    echo "ok: $(basename "$po")"
  else
    echo "FAILED: $(basename "$po")" >&2
    status=1
  fi
done
exit $status
