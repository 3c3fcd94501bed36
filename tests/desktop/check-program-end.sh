#!/usr/bin/env bash
# Ends the real program on a virtual X server while its first question's picture decodes (a GIF
# whose frame holds far more than its header says, or an SVG): File > Exit, SIGTERM, SIGINT and
# SIGHUP each end it with status 0, promptly, its settings saved as at any normal end.
#   check-program-end.sh PROGRAM WRITE-LYING-GIF
set -euo pipefail
program=$1
write_lying_gif=$2

source "$(dirname "$0")/x-session.sh"
start_x_server || exit 1

if [[ -n "${ASAN_OPTIONS:-}" ]]; then
  # As in the keyboard run: the X keyboard library's strndup trips the strict string check.
  export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
fi

mkdir -p "$config/ORVA" "$config/quiz"
"$write_lying_gif" "$config/quiz/lying.gif" 8 || fail "could not write the picture"
# Twenty thousand page-sized circles: seconds of drawing for Qt's SVG reader, were it read.
{
  echo "<svg xmlns='http://www.w3.org/2000/svg' width='1000' height='700'>"
  for ((n = 0; n < 20000; n++)); do echo "<circle cx='$((n % 1000))' cy='350' r='900' fill='#$((n % 9))0a0c0'/>"; done
  echo '</svg>'
} >"$config/quiz/drawing.svg"
xdotool mousemove 0 0

quiz_windows() { xdotool search --onlyvisible --name 'Quillendar v.* - ' 2>/dev/null | sort || true; }
# Waits until a window of the quiz's title other than $1 has the keys; prints its id.
next_quiz_window() {
  local id
  for _ in $(seq 300); do
    id=$(quiz_windows | grep -v -x -e "${1:-none}" | head -n 1 || true)
    if [[ -n "$id" && "$(xdotool getwindowfocus 2>/dev/null)" == "$id" ]]; then
      echo "$id"
      return
    fi
    sleep 0.1
  done
  fail "no window of the quiz came up after ${1:-the start}"
}
# Waits until the program shows a window besides the main window $1: the picture's.
picture_shown() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -q -v -x -e "$1"; }

# $1: the picture; $2: how the program is asked to end (exit, or a signal's name).
end_while_decoding() {
  local picture=$1 way=$2 chapters main start status
  printf "'Ending\nWhich?<%s>\n*right\nwrong\n" "$picture" >"$config/quiz/ending.oqt"
  printf '[Settings]\nSplash=False\nSoundResponses=0\nAutoPic=-1\n' >"$config/ORVA/ORVA.ini"
  XDG_CONFIG_HOME=$config QT_QPA_PLATFORM=xcb "$program" "$config/quiz/ending.oqt" >"$log" 2>&1 &
  pid=$!
  chapters=$(next_quiz_window "")
  xdotool key Return                                 # Quiz Me!
  main=$(next_quiz_window "$chapters")
  wait_for picture_shown "$main" || fail "$picture: no picture window opened"
  start=$(date +%s%N)
  if [[ "$way" == exit ]]; then
    xdotool key alt+f x                              # File > Exit
  else
    kill "-$way" "$pid"
  fi
  status=0
  wait "$pid" || status=$?
  pid=
  local took=$((($(date +%s%N) - start) / 1000000))
  ((status == 0)) || fail "$picture, $way: the program ended with status $status"
  # Its own end: the picture window saved its place on the way.
  grep -q '^PicLeft=' "$config/ORVA/ORVA.ini" || fail "$picture, $way: the picture window did not save its place"
  # Far more than the program takes; only a wait for the decoding comes near it.
  ((took < 5000)) || fail "$picture, $way: the program took $took ms to end"
  echo "$picture, $way: ended in $took ms"
}

end_while_decoding lying.gif exit
end_while_decoding drawing.svg exit
end_while_decoding lying.gif TERM
end_while_decoding drawing.svg INT
end_while_decoding lying.gif HUP
echo "PASS: File > Exit and the signals end the program at once while its picture decodes"
