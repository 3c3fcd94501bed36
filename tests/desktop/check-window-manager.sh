#!/usr/bin/env bash
# Runs the real program under a window manager (openbox on a virtual X server), as most users
# have it, and checks from the X server's own view (its stacking order and the screen's pixels):
# the first question's picture, which opens by itself, comes up in front of the main window and
# leaves it the keys; Esc in the main window puts it away; Ctrl+P opens the print dialog on every
# fresh start and every time in one run; the About box, a message over it, the font dialog and the
# summary open in front with the keys.
set -euo pipefail
program=$1
starts=${2:-10}

config=$(mktemp -d)
log="$config/orva.log"
pid=
xserver=
wm=
source "$(dirname "$0")/x-session.sh"
start_x_server || exit 1

fail() {
  echo "FAIL: $*" >&2
  if [[ -n "$pid" ]]; then
    kill -0 "$pid" 2>/dev/null && echo "--- the program runs, its windows: $(xdotool search --pid "$pid" 2>/dev/null | tr '\n' ' ')" >&2
  fi
  echo "--- focus: $(xdotool getwindowfocus 2>/dev/null)" >&2
  echo "--- windows, top first:" >&2
  xwininfo -root -children 2>/dev/null | grep -v '1x1+' >&2 || true
  echo "--- program output:" >&2
  grep -v -e '^ALSA' -e '^AL lib' "$log" >&2 || true
  exit 1
}

# Polls `$@` every tenth of a second for up to 30 seconds: the bound only ends a wait that would
# never end, so a busy machine does not fail it.
wait_for() {
  local end=$((SECONDS + 30))
  while ((SECONDS < end)); do
    "$@" && return 0
    if [[ -n "$pid" ]] && ! kill -0 "$pid" 2>/dev/null; then
      # It may have ended just after the check above, as the wait for its end expects.
      "$@" && return 0
      fail "the program ended while waiting for: $*"
    fi
    sleep 0.1
  done
  return 1
}

# openbox with its own default settings, ready once it names itself on the root window.
HOME=$config XDG_CONFIG_HOME=$config openbox --sm-disable >"$config/openbox.log" 2>&1 &
wm=$!
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for wm_ready || fail "openbox did not start: $(cat "$config/openbox.log")"

# A quiz whose questions each open a picture of one plain colour by itself (Auto Show Pictures is
# on by default), whichever comes first.
mkdir -p "$config/ORVA" "$config/pictures"
printf '[Settings]\nSplash=False\nSoundResponses=0\n' >"$config/ORVA/ORVA.ini"
colour='12AB34'
convert -size 240x160 "xc:#$colour" "$config/pictures/first.png"
quiz="$config/pictures.oqt"
printf "'Pictures\nFirst?<first.png>\n*right\nwrong\n\nSecond?<first.png>\n*right\nwrong\n" >"$quiz"
xdotool mousemove 0 0

if [[ -n "${ASAN_OPTIONS:-}" ]]; then
  # As in the keyboard run: the X keyboard library's strndup trips the strict string check.
  export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
fi

start_program() {
  XDG_CONFIG_HOME=$config QT_QPA_PLATFORM=xcb QT_MEDIA_BACKEND=gstreamer "$program" "$quiz" >"$log" 2>&1 &
  pid=$!
}

stop_program() {
  xdotool key alt+F4                                 # the window manager's Close
  wait_for program_gone || fail "closing the window left the program running"
  wait "$pid" || fail "the program ended with status $?"
  pid=
}
program_gone() { ! kill -0 "$pid" 2>/dev/null; }

visible_window() { xdotool search --all --onlyvisible --pid "$pid" --name "$1" 2>/dev/null | head -n 1 || true; }
# The program's visible windows, but for those given.
other_windows() {
  local skip=("$@") id s
  for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    for s in "${skip[@]}"; do [[ "$id" == "$s" ]] && continue 2; done
    echo "$id"
  done
}
has_keys() { [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$1" ]]; }
is_gone() { [[ -z "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -x "$1")" ]]; }

# The colour the screen shows at the middle of window $1.
pixel_at_middle() {
  local x y width height
  eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(X|Y|WIDTH|HEIGHT)=' | tr 'A-Z' 'a-z')"
  import -window root -crop "1x1+$((x + width / 2))+$((y + height / 2))" -depth 8 txt:- 2>/dev/null \
    | grep -o '#[0-9A-F]\{6\}' | head -n 1
}
picture_in_front() { above "$1" "$2" && [[ "$(pixel_at_middle "$1")" == "#$colour" ]]; }

# From the start to the first question, with its picture; sets `main` and `picture`.
open_first_question() {
  start_program
  local chapters=
  chapters_shown() { chapters=$(visible_window 'Quillendar v.* - '); [[ -n "$chapters" ]] && has_keys "$chapters"; }
  wait_for chapters_shown || fail "the chapter dialog did not open with the keys"
  xdotool key Return                                 # Quiz Me!
  main_shown() { main=$(visible_window 'Quillendar v.* - '); [[ -n "$main" && "$main" != "$chapters" ]] && has_keys "$main"; }
  wait_for main_shown || fail "the main window did not open with the keys"
  picture_shown() { picture=$(other_windows "$main" | head -n 1); [[ -n "$picture" ]]; }
  wait_for picture_shown || fail "the first question's picture did not open"
  # Once the window manager has shown the main window and given it the keys, the picture comes up
  # over it; it never takes the keys.
  wait_for picture_in_front "$picture" "$main" \
    || fail "the first question's picture stays behind the main window (screen shows $(pixel_at_middle "$picture"))"
  has_keys "$main" || fail "the picture took the keys from the main window"
  local title
  title=$(xprop -id "$picture" WM_NAME | sed 's/^[^=]*= //')
  [[ "$title" == '" "' ]] || fail "the picture window's title is $title, not empty"
}

# Ctrl+P in the main window: the print dialog opens with the keys and stays; Esc closes it and the
# keys go back to the main window.
print_dialog_opens() {
  local dialog=
  xdotool key ctrl+p
  dialog_shown() { dialog=$(visible_window '^Print Header'); [[ -n "$dialog" ]] && has_keys "$dialog"; }
  wait_for dialog_shown || fail "$1: Ctrl+P showed no print dialog with the keys"
  above "$dialog" "$main" || fail "$1: the print dialog opened behind the main window"
  xdotool key Escape
  wait_for is_gone "$dialog" || fail "$1: Esc did not close the print dialog"
  wait_for has_keys "$main" || fail "$1: after the print dialog the keys went to $(xdotool getwindowfocus), not the main window"
}

for start in $(seq "$starts"); do
  open_first_question
  xdotool key Escape                                 # puts the picture away
  wait_for is_gone "$picture" || fail "start $start: Esc in the main window did not close the picture"
  wait_for has_keys "$main" || fail "start $start: after the picture closed the keys left the main window"
  print_dialog_opens "start $start"
  stop_program
done

# Waits for window $1 (a title) to open over window $2 with the keys; prints its id.
opens_over() {
  local id=
  opened() { id=$(visible_window "$1"); [[ -n "$id" ]] && has_keys "$id" && above "$id" "$2"; }
  wait_for opened "$1" "$2" || fail "\"$1\" did not open in front of $2 with the keys"
  echo "$id"
}

open_first_question
for time in $(seq 10); do
  print_dialog_opens "Ctrl+P number $time in one run"
done
xdotool key alt+h a                                  # Help > About
about=$(opens_over '^ About ORVA' "$main")
xdotool key alt+s                                    # System Info...: unavailable here, a message
message_shown() { message=$(other_windows "$main" "$about" "$picture" | head -n 1); [[ -n "$message" ]] && has_keys "$message" && above "$message" "$about"; }
wait_for message_shown || fail "the System Info message did not open in front of the About box with the keys"
xdotool key Return
wait_for has_keys "$about" || fail "after the message the keys did not go back to the About box"
xdotool key Return                                   # okay!
wait_for is_gone "$about" || fail "okay! did not close the About box"
xdotool key alt+o f                                  # Options > Set Fonts
fonts=$(opens_over '^Choose Your Own Fonts' "$main")
xdotool key Escape
wait_for is_gone "$fonts" || fail "Esc did not close the font dialog"
wait_for has_keys "$main" || fail "after the font dialog the keys did not go back to the main window"
xdotool key a Return Return a Return              # answer both questions, View Summary
summary=
summary_shown() { summary=$(visible_window '^ ORVA - Quillendar v[0-9.]*$'); [[ -n "$summary" ]] && has_keys "$summary"; }
xdotool key Return
wait_for summary_shown || fail "the summary did not open with the keys"
for id in $(other_windows "$summary"); do
  above "$summary" "$id" || fail "the summary opened behind window $id ($(xdotool getwindowname "$id"))"
done
stop_program
echo "PASS: under a window manager the windows that open by themselves are seen, Esc puts the picture away, and Ctrl+P opened the print dialog on $starts fresh starts and 10 times in one run"
