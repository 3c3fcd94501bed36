#!/usr/bin/env bash
# Runs the real program with its intro under a window manager on a virtual X server and checks
# that the window manager's Close (Alt+F4, the intro having the keys) ends the program before the
# intro hands over, and that the intro keeps its look: no frame, its picture's shape, out of the
# task bar.
#   check-intro-close.sh PROGRAM WM        WM: openbox or fluxbox
set -euo pipefail
program=$1
wm_name=$2
[[ "$wm_name" == openbox || "$wm_name" == fluxbox ]] || { echo "usage: $0 PROGRAM openbox|fluxbox" >&2; exit 2; }

source "$(dirname "$0")/x-session.sh"
start_x_server || exit 1

fail() {
  echo "FAIL ($wm_name): $*" >&2
  echo "--- windows, top first:" >&2
  xwininfo -root -children 2>/dev/null | grep -v '1x1+' >&2 || true
  echo "--- program output:" >&2
  grep -v -e '^ALSA' -e '^AL lib' "$log" >&2 || true
  exit 1
}

start_window_manager "$wm_name" || fail "the window manager did not start: $(cat "$config/wm.log")"

# The intro as users have it, without its music: the sound backend has no part in this.
mkdir -p "$config/ORVA"
printf '[Settings]\nSplash=True\nMusic=False\n' >"$config/ORVA/ORVA.ini"
quiz="$config/one.oqt"
printf "'One\nQuestion?\n*right\nwrong\n\n" >"$quiz"
xdotool mousemove 0 0

if [[ -n "${ASAN_OPTIONS:-}" ]]; then
  # As in the keyboard run: the X keyboard library's strndup trips the strict string check.
  export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
fi

intro=
intro_has_keys() {
  intro=$(xdotool search --onlyvisible --pid "$pid" --name '^ORVA$' 2>/dev/null | head -n 1 || true)
  [[ -n "$intro" && "$(xdotool getwindowfocus 2>/dev/null)" == "$intro" ]]
}
intro_viewable() { xwininfo -id "$intro" 2>/dev/null | grep -q 'Map State: IsViewable'; }
program_gone() { ! kill -0 "$pid" 2>/dev/null; }

# The intro hands over on its own after 2.5 seconds. Once it is up with the keys, the program is
# held while the window manager is asked to close it, so that the close comes before the hand-over
# however busy the machine is. A start whose intro handed over before it could be held (the
# script itself was kept waiting) is tried again.
closed=
for try in 1 2 3 4 5; do
  XDG_CONFIG_HOME=$config QT_QPA_PLATFORM=xcb "$program" "$quiz" >"$log" 2>&1 &
  pid=$!
  wait_for intro_has_keys || fail "the intro did not come up with the keys"
  kill -STOP "$pid"
  if ! intro_viewable; then
    kill -CONT "$pid"
    kill "$pid"
    wait "$pid" || true
    pid=
    continue
  fi

  # Its look: the window manager drew no frame around it, and it shows only its picture's shape.
  frame=$(frame_of "$intro") || fail "the intro has no window on the screen"
  size=$(xwininfo -id "$frame" | awk '/^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print w "x" h }')
  [[ "$size" == 365x259 ]] || fail "the intro's frame ($frame, around $intro) is $size, not the picture's 365x259"
  xwininfo -id "$intro" -shape | grep -q 'Window shape extents' || fail "the intro is not shaped"
  # The window manager offers Close for it, and it stays out of the task bar.
  xprop -id "$intro" _NET_WM_ALLOWED_ACTIONS | grep -q '_NET_WM_ACTION_CLOSE' \
    || fail "the window manager offers no Close for the intro: $(xprop -id "$intro" _NET_WM_ALLOWED_ACTIONS)"
  xprop -id "$intro" _NET_WM_STATE | grep -q '_NET_WM_STATE_SKIP_TASKBAR' \
    || fail "the intro is in the task bar: $(xprop -id "$intro" _NET_WM_STATE)"

  xdotool key alt+F4                                 # the window manager's Close
  kill -CONT "$pid"
  wait_for program_gone || fail "the window manager's Close left the program running"
  wait "$pid" || fail "the program ended with status $?"
  pid=
  closed=yes
  break
done
[[ -n "$closed" ]] || fail "the intro handed over before it could be closed in 5 starts"
echo "PASS ($wm_name): the window manager's Close ends the program from its frameless, shaped intro, which stays out of the task bar"
