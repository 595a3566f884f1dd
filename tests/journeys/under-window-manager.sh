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

# Xvfb picks a free display and writes its number once it takes connections.
Xvfb -displayfd 3 -screen 0 1400x1000x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xpid=$!
i=0
while [ ! -s "$work/display" ]; do
  i=$((i + 1))
  [ $i -le 100 ] || { echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 1; }
  sleep 0.1
done
DISPLAY=":$(cat "$work/display")"
export DISPLAY

# The window manager runs its start-up command once it manages the screen.
openbox --startup "touch $work/wm-ready" >"$work/openbox.log" 2>&1 &
wmpid=$!
i=0
while [ ! -e "$work/wm-ready" ]; do
  i=$((i + 1))
  [ $i -le 100 ] || { echo "openbox did not start:"; cat "$work/openbox.log"; exit 1; }
  sleep 0.1
done

QT_QPA_PLATFORM=xcb
export QT_QPA_PLATFORM
status=0
"$@" || status=$?
exit $status
