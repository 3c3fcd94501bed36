#!/usr/bin/env bash
# Takes the real program through the sample quiz with the keyboard alone, on an X server with no
# window manager: every window that opens, and every window that closes, must leave the keys with
# a window of the program, so that its keys and menu shortcuts work without a click.
set -euo pipefail
program=$1
quiz=$2

source "$(dirname "$0")/x-session.sh"
start_x_server || exit 1

# No intro screen and no sound or picture windows: the keys alone decide what comes next.
mkdir -p "$config/ORVA"
printf '[Settings]\nSplash=False\nSoundResponses=0\nAutoPic=0\n' >"$config/ORVA/ORVA.ini"
# The pointer stays off every window, so a key reaches only the window that has the focus.
xdotool mousemove 0 0

# Under AddressSanitizer the X keyboard library's strndup of a string that fills its buffer to the
# last byte reads as an overflow to the strict string check, though strndup stops at the length.
if [[ -n "${ASAN_OPTIONS:-}" ]]; then
  export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
fi
XDG_CONFIG_HOME=$config QT_QPA_PLATFORM=xcb QT_MEDIA_BACKEND=gstreamer "$program" "$quiz" >"$log" 2>&1 &
pid=$!

# The visible windows whose title names the quiz: the information window, the chapter dialog and
# the main window share that title.
quiz_windows() { xdotool search --onlyvisible --name 'Quillendar v.* - ' 2>/dev/null | sort || true; }
named_window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true; }

# Waits until one window of the quiz title is visible and differs from the one before ($1), and
# until it has the keyboard focus; prints its id.
next_quiz_window() {
  local before=$1 now
  for _ in $(seq 200); do
    kill -0 "$pid" 2>/dev/null || fail "the program ended; waiting for the window after $before"
    now=$(quiz_windows)
    if [[ -n "$now" && "$now" != "$before" && $(wc -l <<<"$now") -eq 1 ]]; then
      has_keys "$now" || fail "window $now is shown but does not have the keys"
      echo "$now"
      return
    fi
    sleep 0.1
  done
  fail "no new window after $before (visible: $(quiz_windows | tr '\n' ' '))"
}

has_keys() {
  for _ in $(seq 50); do
    [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$1" ]] && return 0
    sleep 0.1
  done
  return 1
}

# Waits for the window titled $1 and checks it took the keys.
opens() {
  local id=
  for _ in $(seq 200); do
    id=$(named_window "$1")
    [[ -n "$id" ]] && break
    sleep 0.1
  done
  [[ -n "$id" ]] || fail "\"$1\" did not open"
  has_keys "$id" || fail "\"$1\" opened without the keys"
}

# Waits for the window titled $1 to close and checks the keys went back to window $2.
closes_to() {
  for _ in $(seq 200); do
    [[ -z "$(named_window "$1")" ]] && break
    sleep 0.1
  done
  [[ -z "$(named_window "$1")" ]] || fail "\"$1\" did not close"
  has_keys "$2" || fail "after \"$1\" closed the keys went to $(xdotool getwindowfocus), not the main window"
}

info=$(next_quiz_window "")
xdotool key Return                                   # Let's Go!
chapters=$(next_quiz_window "$info")
xdotool key End BackSpace BackSpace 2 Return         # two questions, Quiz Me!
main=$(next_quiz_window "$chapters")

xdotool key alt+h a                                  # Help > About
opens ' About ORVA'
about=$(named_window ' About ORVA')
xdotool key alt+s                                    # System Info...: unavailable here, a message
for _ in $(seq 100); do
  [[ "$(xdotool getwindowfocus 2>/dev/null)" != "$about" ]] && break
  sleep 0.1
done
[[ "$(xdotool getwindowfocus 2>/dev/null)" != "$about" ]] || fail "System Info showed no message"
xdotool key Return                                   # OK on the message
has_keys "$about" || fail "after the System Info message the keys went to $(xdotool getwindowfocus), not the About box"
xdotool key Return                                   # okay!
closes_to ' About ORVA' "$main"
xdotool key ctrl+p                                   # File > Print Both
opens 'Print Header'
xdotool key Escape
closes_to 'Print Header' "$main"

xdotool key alt+o f                                  # Options > Set Fonts
opens 'Choose Your Own Fonts'
xdotool key Escape
closes_to 'Choose Your Own Fonts' "$main"

xdotool key ctrl+o                                   # File > Re-Open: the same quiz from the start
info=$(next_quiz_window "$main")
xdotool key Return
chapters=$(next_quiz_window "$info")
xdotool key Return
main=$(next_quiz_window "$chapters")

xdotool key alt+f x                                  # File > Exit
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "File > Exit left the program running"
wait "$pid" || fail "the program ended with status $?"
pid=

# Questions with pictures, Auto Show Pictures on: each picture window (here the notice of a
# missing file) opens by itself and must leave the keys with the main window, so the choice keys
# and Enter answer on without a click or an Esc, through to the summary.
quiz="$config/pictures.oqt"
printf "'Pictures\nFirst?<one.png>\n*right\nwrong\n\nSecond?<two.png>\n*right\nwrong\n" >"$quiz"
printf '[Settings]\nSplash=False\nSoundResponses=0\n' >"$config/ORVA/ORVA.ini"
XDG_CONFIG_HOME=$config QT_QPA_PLATFORM=xcb QT_MEDIA_BACKEND=gstreamer "$program" "$quiz" >"$log" 2>&1 &
pid=$!
# Prints the id of a visible window of the program other than the main window and $1 (a picture
# window), once there is one.
next_picture() {
  local before=${1:-none} id
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -v -x -e "$main" -e "$before" | head -n 1 || true)
    [[ -n "$id" ]] && { echo "$id"; return; }
    sleep 0.1
  done
  fail "no picture window opened after $before"
}
# Waits until picture window $1 lies over the main window, as the X server stacks them.
in_front() {
  for _ in $(seq 300); do
    above "$1" "$main" && return 0
    sleep 0.1
  done
  return 1
}
chapters=$(next_quiz_window "")
xdotool key Return                                   # Quiz Me!
main=$(next_quiz_window "$chapters")
picture=$(next_picture "")
in_front "$picture" || fail "question 1: the picture opened behind the main window"
has_keys "$main" || fail "question 1: the picture window took the keys"
xdotool key a Return Return                          # tick, submit, next question
picture=$(next_picture "$picture")
in_front "$picture" || fail "question 2: the picture opened behind the main window"
has_keys "$main" || fail "question 2: the picture window took the keys"
xdotool key a Return Return                          # tick, submit, View Summary
opens '^ ORVA - Quillendar v[0-9.]*$'
echo "PASS: the keyboard alone took the quiz through every window"
