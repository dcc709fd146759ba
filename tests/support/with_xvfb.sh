#!/usr/bin/env bash
# Runs one GUI test binary under an X server of its own, so that parallel test
# binaries never share a display, keyboard focus or clipboard.
#   --window-manager   also run openbox on that server: dialogs then get frames,
#                      placement and focus as on a user's desktop
#   --screen WxHxD     the screen size (default 1280x1024x24)
set -u
window_manager=0
screen=1280x1024x24
while [ $# -gt 0 ]; do
  case "$1" in
    --window-manager) window_manager=1; shift ;;
    --screen) screen="$2"; shift 2 ;;
    *) break ;;
  esac
done
# On a busy machine the server and the manager can take many seconds to come up, so
# each is given up to a minute.
fdfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 &
xpid=$!
for _ in $(seq 1 600); do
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
wmpid=
if [ "$window_manager" = 1 ]; then
  if ! command -v openbox >/dev/null || ! command -v xprop >/dev/null; then
    echo "openbox and xprop are needed (scripts/install-deps.sh installs them)" >&2
    kill "$xpid" 2>/dev/null
    exit 1
  fi
  # Now and then openbox leaves at once on a busy machine before it manages the screen;
  # it is then started again, up to three times, and its own words are shown at the end.
  wm_log="$home/openbox.log"
  for attempt in 1 2 3; do
    HOME="$home" openbox --sm-disable >"$wm_log" 2>&1 &
    wmpid=$!
    # The manager announces itself on the root window once it manages the screen.
    for _ in $(seq 1 600); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
      kill -0 "$wmpid" 2>/dev/null || break
      sleep 0.1
    done
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    kill "$wmpid" 2>/dev/null
    wait "$wmpid" 2>/dev/null
    wmpid=
    echo "openbox did not start (attempt $attempt of 3)" >&2
  done
  if [ -z "$wmpid" ]; then
    cat "$wm_log" >&2
    kill "$xpid" 2>/dev/null
    rm -rf "$home"
    exit 1
  fi
fi
HOME="$home" "$@"
rc=$?
[ -n "$wmpid" ] && kill "$wmpid" 2>/dev/null
kill "$xpid" 2>/dev/null
wait 2>/dev/null
rm -rf "$home"
exit $rc
