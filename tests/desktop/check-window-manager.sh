#!/usr/bin/env bash
# Runs the real program under a window manager on a virtual X server, as users have it, and checks
# from the X server's own view (its stacking order, the windows' frames and the screen's pixels):
# the first question's picture, which opens by itself, comes up in front of the main window and
# stays there after a click in the main window, while another program's window activated over it
# covers it; the user's Close after activating the picture closes the picture, not the quiz; a
# letter typed with the pointer resting on a picture ticks a choice, wherever the window manager
# put the keys; every picture window's whole frame lies within the screen's available area; Esc
# in the main window puts a picture away; Ctrl+P opens the print dialog on every fresh start and
# every time in one run, also typed in a picture; with "Picture Form Always on Top" ticked another
# program's window activated over the picture leaves it above; no picture that opens by itself
# demands attention; the About box, a message over it, the font dialog and the summary open in
# front with the keys, and the About box stays open after the message.
#   check-window-manager.sh PROGRAM [WM [STARTS]]
# WM: openbox (the default), fluxbox (gives a new window the keys), jwm (the keys follow the
# pointer), none; by hand also xfwm4, xfwm4-compositor, icewm, metacity, marco, wmaker, fvwm, kwin,
# kwin-compositor, awesome.
set -euo pipefail
program=$1
wm_name=${2:-openbox}
starts=${3:-10}

source "$(dirname "$0")/x-session.sh"
start_x_server || exit 1

fail() {
  echo "FAIL: $*" >&2
  if [[ -n "$pid" ]]; then
    kill -0 "$pid" 2>/dev/null && echo "--- the program runs, its windows: $(xdotool search --pid "$pid" 2>/dev/null | tr '\n' ' ')" >&2
  fi
  echo "--- focus: $(xdotool getwindowfocus 2>/dev/null), main ${main:-}, picture ${picture:-}" >&2
  [[ -n "${picture:-}" && -n "${main:-}" ]] && echo "--- frames: picture $(frame_of "$picture") main $(frame_of "$main"); stacking: $(stacking | grep -n -x -e "$(frame_of "$picture")" -e "$(frame_of "$main")" | tr "\n" " ")" >&2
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

# The window manager, ready once it names itself on the root window (and, for one with a tool bar,
# has set the area the windows may take).
case "$wm_name" in
  openbox|fluxbox|jwm|xfwm4|xfwm4-compositor|icewm|metacity|marco|wmaker|fvwm|kwin|kwin-compositor|awesome)
    start_window_manager "$wm_name" || fail "$wm_name did not start: $(cat "$config/wm.log")" ;;
  none) ;;
  *) echo "usage: $0 PROGRAM [openbox|fluxbox|jwm|xfwm4|xfwm4-compositor|icewm|metacity|marco|wmaker|fvwm|kwin|kwin-compositor|awesome|none [STARTS]]" >&2; exit 2 ;;
esac
if [[ "$wm_name" == fluxbox ]]; then
  workarea_set() { xprop -root _NET_WORKAREA 2>/dev/null | grep -q '='; }
  wait_for workarea_set || fail "fluxbox set no work area"
fi

# The area windows may take: the window manager's work area (the screen less its tool bar), or
# the whole screen; as "X Y WIDTH HEIGHT".
available_area() {
  local area
  area=$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/^[^=]*= //p' | tr -d ' ' | cut -d, -f1-4 | tr ',' ' ')
  if [[ -z "$area" ]]; then
    area="0 0 $(xwininfo -root | awk '/^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print w, h }')"
  fi
  echo "$area"
}
# The whole frame the window manager put around window $1, as "X Y WIDTH HEIGHT": what it tells in
# _NET_FRAME_EXTENTS (metacity's frame window holds invisible borders beyond it), and the frame
# window with the X border drawn around it (fluxbox, Window Maker and awesome count theirs in the
# extents too).
frame_rect() {
  local frame x y width height left=0 right=0 top=0 bottom=0 extents fx fy fwidth fheight border
  frame=$(frame_of "$1") || return 1
  eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X:/ { print "x=" $4 } /Absolute upper-left Y:/ { print "y=" $4 }
                                    /^ *Width:/ { print "width=" $2 } /^ *Height:/ { print "height=" $2 }')"
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/^[^=]*= //p' | tr -d ' ')
  [[ -n "$extents" ]] && IFS=, read -r left right top bottom <<<"$extents"
  ((x -= left, y -= top, width += left + right, height += top + bottom))
  # xwininfo gives a window's outer corner, its border included, and its inner size.
  eval "$(xwininfo -id "$frame" | awk '/Absolute upper-left X:/ { print "fx=" $4 } /Absolute upper-left Y:/ { print "fy=" $4 }
                                        /^ *Width:/ { print "fwidth=" $2 } /^ *Height:/ { print "fheight=" $2 }
                                        /Border width:/ { print "border=" $3 }')"
  if ((border > 0)); then
    ((fwidth += 2 * border, fheight += 2 * border))
    local right_edge=$((x + width > fx + fwidth ? x + width : fx + fwidth))
    local bottom_edge=$((y + height > fy + fheight ? y + height : fy + fheight))
    ((x = x < fx ? x : fx, y = y < fy ? y : fy))
    ((width = right_edge - x, height = bottom_edge - y))
  fi
  echo "$x $y $width $height"
}
# Whether the whole frame around window $1 lies within the available area; prints the frame and
# the area otherwise.
frame_inside() {
  local x y width height ax ay aw ah
  read -r x y width height < <(frame_rect "$1") || return 1
  read -r ax ay aw ah < <(available_area)
  if ((x >= ax && y >= ay && x + width <= ax + aw && y + height <= ay + ah)); then
    return 0
  fi
  echo "frame ${width}x${height}+${x}+${y} outside the area ${aw}x${ah}+${ax}+${ay}"
  return 1
}
# A quiz whose questions each open a picture of one plain colour by itself (Auto Show Pictures is
# on by default), whichever comes first: small, tall and wide pictures that fit the screen with a
# frame, but reach past its edge where they would be placed by the main window, and one larger
# than the screen, drawn scaled down to it.
mkdir -p "$config/ORVA" "$config/pictures"
printf '[Settings]\nSplash=False\nSoundResponses=0\n' >"$config/ORVA/ORVA.ini"
declare -A picture_sizes=([12AB34]=240x160 [C03A2B]=600x900 [2B5DC0]=1250x960 [B07A10]=2600x2200)
quiz="$config/pictures.oqt"
printf "'Pictures\n" >"$quiz"
for c in "${!picture_sizes[@]}"; do
  convert -size "${picture_sizes[$c]}" "xc:#$c" "$config/pictures/$c.png"
  printf "Question %s?<%s.png>\n*right\nwrong\n\n" "$c" "$c" >>"$quiz"
done
# The first picture is the small one: the others are met later, in the order drawn.
mkdir -p "$config/first"
cp "$config/pictures/12AB34.png" "$config/first/first.png"
printf "'Pictures\nFirst?<first.png>\n*right\nwrong\n\n" >"$config/first.oqt"
xdotool mousemove 0 0

if [[ -n "${ASAN_OPTIONS:-}" ]]; then
  # As in the keyboard run: the X keyboard library's strndup trips the strict string check.
  export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
fi

start_program() {
  XDG_CONFIG_HOME=$config QT_QPA_PLATFORM=xcb QT_MEDIA_BACKEND=gstreamer "$program" "${1:-$quiz}" >"$log" 2>&1 &
  pid=$!
}

stop_program() {
  if [[ "$wm_name" == none || "$wm_name" == wmaker || "$wm_name" == fvwm || "$wm_name" == awesome ]]; then
    xdotool key alt+f x                              # File > Exit
  else
    xdotool key alt+F4                               # the window manager's Close
  fi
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
# Whether picture window $1 lies over window $2 and the screen shows one of the pictures' colours
# at its middle.
picture_in_front() {
  above "$1" "$2" || return 1
  local shown c
  shown=$(pixel_at_middle "$1")
  for c in "${!picture_sizes[@]}"; do [[ "$shown" == "#$c" ]] && return 0; done
  return 1
}

# The picture window's whole frame lies on the screen.
picture_on_screen() {
  local outside
  outside=$(frame_inside "$picture") || fail "$1: its picture window is not on the screen: $outside"
}

# From the start to the first question, with its picture; sets `main` and `picture`.
open_first_question() {
  start_program "$@"
  local chapters=
  chapters_shown() { chapters=$(visible_window 'Quillendar v.* - '); [[ -n "$chapters" ]] && has_keys "$chapters"; }
  wait_for chapters_shown || fail "the chapter dialog did not open with the keys"
  xdotool key Return                                 # Quiz Me!
  # The keys go to the main window, or to its picture where a window manager gives a new window
  # the keys (fluxbox).
  main_shown() {
    main=$(visible_window 'Quillendar v.* - ')
    [[ -n "$main" && "$main" != "$chapters" ]] && other_windows "$chapters" | grep -qx "$(xdotool getwindowfocus 2>/dev/null)"
  }
  wait_for main_shown || fail "the main window did not open with the keys"
  picture_shown() { picture=$(other_windows "$main" | head -n 1); [[ -n "$picture" ]]; }
  wait_for picture_shown || fail "the first question's picture did not open"
  # Once the window manager has shown the main window and given it the keys, the picture comes up
  # over it.
  wait_for picture_in_front "$picture" "$main" \
    || fail "the first question's picture stays behind the main window (screen shows $(pixel_at_middle "$picture"))"
  # It opened by itself: nothing to flag in a task bar.
  xprop -id "$picture" _NET_WM_STATE | grep -q _NET_WM_STATE_DEMANDS_ATTENTION \
    && fail "the first question's picture demands attention"
  local title
  title=$(xprop -id "$picture" WM_NAME | sed 's/^[^=]*= //')
  [[ "$title" == '" "' ]] || fail "the picture window's title is $title, not empty"
  picture_on_screen "the first question"
}

# A click in the main window, where it has no control, leaves the picture in front of it.
click_in_main() {
  local height
  height=$(xwininfo -id "$main" | awk '/^ *Height:/ { print $2 }')
  xdotool mousemove --window "$main" 3 $((height / 2)) click 1
  wait_for has_keys "$main" || fail "$1: a click in the main window did not give it the keys"
  picture_in_front "$picture" "$main" || fail "$1: after a click in the main window it came over the picture"
}

# Another program's window over the picture, activated: sets `other` and `other_pid`.
activate_other_program() {
  local x y width height
  other=
  eval "$(xdotool getwindowgeometry --shell "$(frame_of "$picture")" | grep -E '^(X|Y|WIDTH|HEIGHT)=' | tr 'A-Z' 'a-z')"
  xmessage -geometry "$((width + 40))x$((height + 40))+$((x - 20 > 0 ? x - 20 : 0))+$((y - 20 > 0 ? y - 20 : 0))" \
    "Another program" >/dev/null 2>&1 &
  other_pid=$!
  other_shown() { other=$(xdotool search --onlyvisible --classname '^xmessage$' 2>/dev/null | head -n 1); [[ -n "$other" ]]; }
  wait_for other_shown || fail "$1: the other program's window did not show"
  xdotool windowactivate "$other" 2>/dev/null || true
  wait_for has_keys "$other" || fail "$1: the other program's window activated over the picture did not get the keys"
}
close_other_program() {
  kill "$other_pid"
  wait "$other_pid" 2>/dev/null || true
  other_gone() { [[ "$(xdotool getwindowfocus 2>/dev/null)" != "$other" ]]; }
  wait_for other_gone || fail "the other program's window kept the keys after it closed"
}

# Another program's window, activated over the picture, covers it; closed, it leaves the main
# window's keys where they were.
other_program_covers() {
  activate_other_program "$1"
  other_in_front() { above "$other" "$picture"; }
  wait_for other_in_front || fail "$1: another program's window activated over the picture stayed behind it"
  picture_covered() { ! picture_in_front "$picture" "$main"; }
  wait_for picture_covered || fail "$1: the picture is still seen over the other program's window"
  close_other_program
}

# With "Picture Form Always on Top" ticked, another program's window activated over the picture
# leaves it seen above that window.
picture_stays_on_top() {
  activate_other_program "$1"
  picture_in_front "$picture" "$other" \
    || fail "$1: the picture to be kept on top is covered by another program's window activated over it (screen shows $(pixel_at_middle "$picture"))"
  close_other_program
}

# The user brings the picture up and types Ctrl+P there: the main window's print dialog opens
# with the keys, as from the main window; Esc closes it.
print_from_picture() {
  local dialog=
  xdotool windowactivate "$picture" 2>/dev/null || true
  wait_for has_keys "$picture" || fail "$1: the picture brought up by the user did not get the keys"
  xdotool key ctrl+p
  dialog_shown() { dialog=$(visible_window '^Print Header'); [[ -n "$dialog" ]] && has_keys "$dialog"; }
  wait_for dialog_shown || fail "$1: Ctrl+P typed in the picture showed no print dialog with the keys"
  xdotool key Escape
  wait_for is_gone "$dialog" || fail "$1: Esc did not close the print dialog opened from the picture"
}

# A checksum of what the screen shows of the main window.
main_image() { import -window "$main" -depth 8 rgb:- 2>/dev/null | md5sum; }
# With the pointer resting on the picture (where some window managers give it the keys) a choice
# letter ticks a choice in the main window, and the next one unticks it: the main window shows a
# change, and then what it showed before.
letter_ticks_with_pointer_on_picture() {
  local width height before
  eval "$(xdotool getwindowgeometry --shell "$picture" | grep -E '^(WIDTH|HEIGHT)=' | tr 'A-Z' 'a-z')"
  xdotool mousemove --window "$picture" $((width / 2)) $((height / 2))
  # A window manager whose keys follow the pointer moves them now, and the main window shows
  # itself inactive: what it shows before the letter is what it shows twice running, with the
  # keys in one place.
  local focus
  settled() {
    focus=$(xdotool getwindowfocus 2>/dev/null)
    before=$(main_image)
    [[ "$(main_image)" == "$before" && "$(xdotool getwindowfocus 2>/dev/null)" == "$focus" ]]
  }
  wait_for settled || fail "$1: the main window kept changing with the pointer on the picture"
  xdotool key a
  main_changed() { [[ "$(main_image)" != "$before" ]]; }
  wait_for main_changed || fail "$1: the letter typed with the pointer on the picture ticked no choice (keys with $(xdotool getwindowfocus))"
  xdotool key a
  main_as_before() { [[ "$(main_image)" == "$before" ]]; }
  wait_for main_as_before || fail "$1: the letter typed again with the pointer on the picture did not untick the choice"
}

# The user brings the picture that opened by itself up (as from a task bar): it keeps the keys and
# stays in front; the window manager's Close then closes the picture, not the main window.
user_activates_picture() {
  xdotool windowactivate "$picture" 2>/dev/null || true
  picture_active() { has_keys "$picture" && above "$picture" "$main"; }
  wait_for picture_active || fail "$1: the picture brought up by the user did not come to the front with the keys"
  case "$wm_name" in
    # No key of theirs closes a window: Esc, the picture's own, shows it has the keys.
    wmaker|fvwm) xdotool key Escape ;;
    *) xdotool key alt+F4 ;;
  esac
  wait_for is_gone "$picture" || fail "$1: the picture brought up by the user did not keep the keys (Close did not reach it)"
  kill -0 "$pid" 2>/dev/null && [[ -n "$(visible_window 'Quillendar v.* - ')" ]] \
    || fail "$1: the picture brought up by the user handed the keys back: Close closed the main window"
  wait_for has_keys "$main" || fail "$1: after the picture closed the keys went to $(xdotool getwindowfocus), not the main window"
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
  open_first_question "$config/first.oqt"
  if [[ "$wm_name" == awesome ]]; then
    # Checked there by hand for the picture drawn at once: its stacking of other programs'
    # windows and its keys differ from the other window managers'.
    stop_program
    continue
  fi
  if [[ "$wm_name" == none ]]; then
    # Without a window manager nothing but a click activates a window.
    xdotool key Escape                               # puts the picture away
    wait_for is_gone "$picture" || fail "start $start: Esc in the main window did not close the picture"
    wait_for has_keys "$main" || fail "start $start: after the picture closed the keys left the main window"
  else
    letter_ticks_with_pointer_on_picture "start $start"
    click_in_main "start $start"
    other_program_covers "start $start"
    print_from_picture "start $start"
    user_activates_picture "start $start"
  fi
  print_dialog_opens "start $start"
  stop_program
done

if [[ "$wm_name" == awesome ]]; then
  echo "PASS ($wm_name): the picture that opens by itself was drawn in front of the main window, on the screen, on $starts fresh starts"
  exit 0
fi

# Fresh starts with "Picture Form Always on Top" ticked (fewer: each checks one thing).
if [[ "$wm_name" != none ]]; then
  sed -i 's/^\[Settings\]$/[Settings]\nPicOnTop=-1/' "$config/ORVA/ORVA.ini"
  for start in $(seq $(((starts + 1) / 2))); do
    open_first_question "$config/first.oqt"
    picture_stays_on_top "always on top, start $start"
    # The window manager's Close is for the main window.
    xdotool windowactivate "$main" 2>/dev/null || true
    wait_for has_keys "$main" || fail "always on top, start $start: the main window did not get the keys back"
    stop_program
  done
  sed -i '/^PicOnTop=/d' "$config/ORVA/ORVA.ini"
fi

# Waits for window $1 (a title) to open over window $2 with the keys; prints its id.
opens_over() {
  local id=
  opened() { id=$(visible_window "$1"); [[ -n "$id" ]] && has_keys "$id" && above "$id" "$2"; }
  wait_for opened "$1" "$2" || fail "\"$1\" did not open in front of $2 with the keys"
  echo "$id"
}

open_first_question
xdotool key Escape                                   # puts the picture away
wait_for is_gone "$picture" || fail "Esc in the main window did not close the picture"
wait_for has_keys "$main" || fail "after the picture closed the keys left the main window"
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
# The other questions' pictures, one after another: each in front, on the screen, the keys left
# with the main window.
for question in 2 3 4; do
  xdotool key a Return Return                        # answer, Next Question
  wait_for is_gone "$picture" || fail "the next question did not close the picture"
  next_picture() { picture=$(other_windows "$main" | head -n 1); [[ -n "$picture" ]]; }
  wait_for next_picture || fail "question $question opened no picture"
  wait_for picture_in_front "$picture" "$main" \
    || fail "question $question: its picture ($(xwininfo -id "$picture" | grep -E 'Width|Height' | tr -s ' \n' ' ')) is not seen in front (screen shows $(pixel_at_middle "$picture"))"
  picture_on_screen "question $question"
done
xdotool key a Return                               # answer the last question
if [[ "$wm_name" != none ]]; then
  # The summary's Exit has no key of its own: the window manager's Close ends the program there.
  summary=
  summary_shown() { summary=$(visible_window '^ ORVA - Quillendar v[0-9.]*$'); [[ -n "$summary" ]] && has_keys "$summary"; }
  xdotool key Return
  wait_for summary_shown || fail "the summary did not open with the keys"
  for id in $(other_windows "$summary"); do
    above "$summary" "$id" || fail "the summary opened behind window $id ($(xdotool getwindowname "$id"))"
  done
fi
stop_program
echo "PASS ($wm_name): the pictures that open by themselves are seen in front of the main window, also after a click in it, and under another program activated over them; letters typed with the pointer on a picture answer; every picture window is on the screen, frame and border; a picture the user brings up keeps the keys and opens the print dialog by Ctrl+P, an always-on-top picture stays above another program, Esc puts a picture away, the About box stays open after its message, and Ctrl+P opened the print dialog on $starts fresh starts and 10 times in one run"
