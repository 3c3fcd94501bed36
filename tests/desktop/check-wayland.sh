#!/usr/bin/env bash
# Runs the real program in a Wayland session, a headless sway with XWayland, and on a plain X
# server for comparison, and checks from the screen and the settings file:
#  - in the Wayland session the program goes through XWayland by itself, Qt's Wayland platform
#    being installed;
#  - its intro shows only its picture's shape: no magenta, no black rectangle around it, natively,
#    through XWayland and on an X server without a compositor;
#  - run natively, it leaves the saved window places in the settings as they were: Wayland tells a
#    client nothing of where its windows stand.
#   check-wayland.sh PROGRAM
set -euo pipefail
program=$1

source "$(dirname "$0")/x-session.sh"

fail() {
  echo "FAIL: $*" >&2
  echo "--- program output:" >&2
  grep -v -e '^ALSA' -e '^AL lib' "$log" >&2 || true
  echo "--- compositor output (last lines):" >&2
  tail -n 20 "$config/sway.log" >&2 2>/dev/null || true
  exit 1
}

for tool in sway Xwayland grim wtype xhost xsetroot jq convert import xdotool; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps.sh --tests)"
done

if [[ -n "${ASAN_OPTIONS:-}" ]]; then
  # As in the other checks: the X keyboard library's strndup trips the strict string check.
  export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
fi
# The platform is the program's own choice here, or named by each run.
unset QT_QPA_PLATFORM WAYLAND_DISPLAY XDG_SESSION_TYPE

# The screen is 1280x1024 in every session, its background one colour; the intro (365x259) stands
# centred on it, at 457,382, by its own placing on X and by sway's for a floating window.
background=336699
corners=("457,382" "821,382" "457,640" "821,640")
inside="700,530"   # a cream pixel of the picture's shape
intro_region=365x259+457+382

# Checks screenshot $2 of run $1: the intro window's corners (outside the shape) show the
# background, and no pixel of the window is the mask colour.
check_intro_shot() {
  local run=$1 shot=$2 at colour magenta
  for at in "${corners[@]}"; do
    colour=$(convert "$shot" -format "%[hex:p{$at}]" info:)
    [[ "$colour" == "$background" ]] || fail "$run: the intro's corner $at is #$colour, not the background #$background"
  done
  magenta=$(convert "$shot" -crop "$intro_region" -alpha off -fill black +opaque '#FF00FF' -fill white -opaque '#FF00FF' \
    -format '%[fx:round(mean*w*h)]' info:)
  [[ "$magenta" == 0 ]] || fail "$run: $magenta pixels of the intro show the mask colour"
}

# Whether screenshot $1 shows the intro's picture drawn.
intro_drawn() { [[ "$(convert "$1" -format "%[hex:p{$inside}]" info:)" == FFFFC0 ]]; }

# Holds the program while screenshot $1 is taken with command $2 until one shows the intro drawn:
# it is first shown a moment before it is drawn. False when none does: the intro hands over after
# 2.5 seconds, which a busy machine may let pass before the first screenshot.
shoot_intro() {
  local shot=$1 grab=$2
  rm -f "$shot"
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || fail "the program ended before its intro was seen"
    kill -STOP "$pid"
    "$grab" "$shot" 2>/dev/null || true
    kill -CONT "$pid"
    [[ -f "$shot" ]] && intro_drawn "$shot" && return 0
    sleep 0.1
  done
  return 1
}

# Starts the program with its intro, the command before it being $3..., and takes screenshot $1
# of the intro drawn with command $2; a start whose intro was not seen is tried again.
intro_shot() {
  local shot=$1 grab=$2
  shift 2
  for _ in 1 2 3; do
    printf '[Settings]\nSplash=True\nMusic=False\n' >"$config/ORVA/ORVA.ini"
    "$@" "$program" "$quiz" >"$log" 2>&1 &
    pid=$!
    shoot_intro "$shot" "$grab" && return 0
    end_program
  done
  fail "the intro was never seen drawn on the screen in 3 starts"
}

end_program() {
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=
}

quiz="$config/pictures.oqt"
printf "'Pictures\nFirst?<one.png>\n*right\nwrong\n\n" >"$quiz"
mkdir -p "$config/ORVA"

# 1. On an X server without a window manager or compositor the window's shape cuts the intro out.
start_x_server || exit 1
xsetroot -solid "#$background"
grab_x11() { import -window root "$1"; }
intro_shot "$config/x11.png" grab_x11 env XDG_CONFIG_HOME="$config" QT_QPA_PLATFORM=xcb
check_intro_shot "X11 without a compositor" "$config/x11.png"
end_program

# 2. The Wayland session. sway does not run as root: then it runs as nobody, and lets root's
# programs onto its X server.
runtime=$(mktemp -d)
session_user=()
if [[ $(id -u) -eq 0 ]]; then
  chown nobody:nogroup "$runtime"
  session_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  allow="xhost +si:localuser:root >/dev/null;"
else
  allow=
fi
cleanup_runtime() { end_session; rm -rf "$runtime"; }
trap cleanup_runtime EXIT
cat >"$runtime/sway.conf" <<EOF
xwayland enable
output HEADLESS-1 mode 1280x1024 bg #$background solid_color
exec sh -c '$allow echo "\$WAYLAND_DISPLAY \$DISPLAY \$SWAYSOCK" >"$runtime/session.new" && mv "$runtime/session.new" "$runtime/session"'
EOF
env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
  "${session_user[@]}" sway -c "$runtime/sway.conf" >"$config/sway.log" 2>&1 &
wm=$!
session_ready() { [[ -s "$runtime/session" ]]; }
wait_for session_ready || fail "sway did not start"
read -r wayland_display xwayland_display swaysock <"$runtime/session"
# The program's own runtime folder: the session's belongs to another user.
mkdir -m 700 "$config/run"
in_session=(env XDG_RUNTIME_DIR="$config/run" WAYLAND_DISPLAY="$runtime/$wayland_display" XDG_SESSION_TYPE=wayland
            DISPLAY="$xwayland_display" XDG_CONFIG_HOME="$config")
grab_wayland() { "${in_session[@]}" grim "$1"; }
sway_tree() { swaymsg -s "$swaysock" -t get_tree; }

# 2a. Left to choose, the program runs through XWayland, where its intro shows its shape.
intro_shot "$config/xwayland.png" grab_wayland "${in_session[@]}"
on_xwayland() { DISPLAY=$xwayland_display xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; }
wait_for on_xwayland || fail "in a Wayland session with XWayland the program showed no window through XWayland"
check_intro_shot "through XWayland" "$config/xwayland.png"
end_program

# 2b. On Wayland itself, as the user may ask: the intro shows its shape as well.
intro_shot "$config/wayland.png" grab_wayland "${in_session[@]}" QT_QPA_PLATFORM=wayland
check_intro_shot "natively on Wayland" "$config/wayland.png"
DISPLAY=$xwayland_display xdotool search --pid "$pid" >/dev/null 2>&1 && fail "asked for Wayland, the program went through XWayland"
end_program

# 2c. Natively, a quiz whose picture (a missing file's notice) opens by itself, then the main
# window closed as the user closes it: the saved places stay as they were, byte for byte, while
# the placement's state is written (the window last closed minimised opened normal).
places=$'OposL=1500.25\nOposT=0900\nPicLeft=3000\nPicTop=-15\nHelpPicLeft=40320\nHelpPicTop=7'
printf '[Settings]\nSplash=False\nSoundResponses=0\nOposWS=1\n%s\nOposW=12000\nOposH=9000\n' "$places" \
  >"$config/ORVA/ORVA.ini"
"${in_session[@]}" QT_QPA_PLATFORM=wayland "$program" "$quiz" >"$log" 2>&1 &
pid=$!
# The program's windows sway shows, by their titles.
titles() { sway_tree | jq -r --argjson pid "$pid" '.. | objects | select(.pid? == $pid and .visible? == true) | .name'; }
chapter_dialog() { titles | grep -q 'Quillendar'; }
wait_for chapter_dialog || fail "the chapter dialog did not open: $(titles)"
# The main window (titled like the chapter dialog, which has gone), and the picture window with
# its empty caption.
quiz_and_picture() { titles | grep -q 'Quillendar' && titles | grep -qx ' *'; }
# The session has no keyboard until wtype brings one: the pause lets the program take it on
# before the key comes.
"${in_session[@]}" wtype -s 700 -k Return              # Quiz Me!
wait_for quiz_and_picture || fail "the main window and its picture did not open: $(titles | tr '\n' '|')"
swaymsg -s "$swaysock" "[pid=$pid title=\"Quillendar\"] kill" >/dev/null || fail "sway could not close the main window"
program_gone() { ! kill -0 "$pid" 2>/dev/null; }
wait_for program_gone || fail "closing the main window left the program running"
wait "$pid" || fail "the program ended with status $?"
pid=
written=$(cat "$config/ORVA/ORVA.ini")
[[ "$written" == *$'\n'"$places"$'\n'* ]] || fail "the saved places changed natively on Wayland:"$'\n'"$written"
grep -q '^OposWS=0$' <<<"$written" || fail "the main window's placement was not saved:"$'\n'"$written"
echo "PASS: through XWayland by itself in a Wayland session; the intro's shape without mask colour or black on X11, through XWayland and natively; natively the saved places are kept"
