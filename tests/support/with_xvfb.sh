#!/usr/bin/env bash
# Runs one GUI test binary under an X server of its own, so that parallel test
# binaries never share a display, keyboard focus or clipboard.
set -u
fdfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 &
xpid=$!
for _ in $(seq 1 100); do
  [ -s "$fdfile" ] && break
  sleep 0.1
done
display=$(head -n1 "$fdfile")
rm -f "$fdfile"
if [ -z "$display" ]; then
  echo "Xvfb did not start" >&2
  kill "$xpid" 2>/dev/null
  exit 1
fi
export DISPLAY=":$display"
# GTK would otherwise look for a session bus and accessibility services.
export NO_AT_BRIDGE=1 GTK_A11Y=none
home=$(mktemp -d)
HOME="$home" "$@"
rc=$?
kill "$xpid" 2>/dev/null
wait "$xpid" 2>/dev/null
rm -rf "$home"
exit $rc
