#!/bin/sh
# Runs a command on a virtual X display of its own under a real window manager (Xvfb and
# openbox), for the journeys that need the window system itself: where a window manager puts a
# window and which window it is told a window belongs to.
# Usage: under-window-manager.sh COMMAND [ARGUMENT ...]
set -eu
work=$(mktemp -d)
xpid=""
wmpid=""
finish() {
  [ -n "$wmpid" ] && kill "$wmpid" 2>/dev/null
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT INT TERM

# Waits up to 10 s until the file $1 is there and not empty, else prints what $2 said in its log
# $3 and fails.
await() {
  i=0
  while [ ! -s "$1" ]; do
    i=$((i + 1))
    [ $i -le 100 ] || { echo "$2 did not start:"; cat "$3"; exit 1; }
    sleep 0.1
  done
}

# Xvfb picks a free display and writes its number once it takes connections.
Xvfb -displayfd 3 -screen 0 1400x1000x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xpid=$!
await "$work/display" Xvfb "$work/xvfb.log"
DISPLAY=":$(cat "$work/display")"
export DISPLAY

# The window manager runs its start-up command once it manages the screen.
openbox --startup "sh -c 'echo ready >$work/wm-ready'" >"$work/openbox.log" 2>&1 &
wmpid=$!
await "$work/wm-ready" openbox "$work/openbox.log"

QT_QPA_PLATFORM=xcb
export QT_QPA_PLATFORM
status=0
"$@" || status=$?
exit $status
