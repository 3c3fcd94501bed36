#!/usr/bin/env bash
# Answers a generated quiz of multiple-choice questions in the real program on a virtual X server,
# with the keyboard, and prints the program's memory and CPU time at the first question, after
# the first answer and at the summary (docs/performance.md, "Answer sounds").
#   bench/measure-answers.sh PROGRAM ANSWERS on|off
# PROGRAM is a built orva with its bundled files beside it; "on" and "off" set Sound Responses.
# Every answer is Enter on Submit Answer with nothing ticked (a wrong answer), then Enter on
# Next Question. Exits with 0 when the program reached the summary and ended by its Exit button.
set -euo pipefail
program=$1
answers=$2
case "${3:-}" in
  on) sound=-1 ;;
  off) sound=0 ;;
  *) echo "usage: $0 PROGRAM ANSWERS on|off" >&2; exit 2 ;;
esac

work=$(mktemp -d)
xserver=
pid=
cleanup() {
  if [[ -n "$pid" ]]; then kill "$pid" 2>/dev/null || true; fi
  if [[ -n "$xserver" ]]; then kill "$xserver" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

quiz="$work/answers.oqt"
{
  echo "'Answers"
  for ((i = 1; i <= answers; i++)); do
    printf 'Question %d: which is right?\n*right %d\nwrong %d\nanother wrong %d\n' "$i" "$i" "$i" "$i"
    ((i < answers)) && echo
  done
} >"$quiz"

number=$((RANDOM % 20000 + 3000))
Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xserver=$!
export DISPLAY=":$number"
for _ in $(seq 100); do
  xdotool getmouselocation >/dev/null 2>&1 && break
  sleep 0.1
done
mkdir -p "$work/ORVA"
printf '[Settings]\nSplash=False\nSoundResponses=%s\nAutoPic=0\n' "$sound" >"$work/ORVA/ORVA.ini"
xdotool mousemove 0 0
XDG_CONFIG_HOME=$work QT_QPA_PLATFORM=xcb "$program" "$quiz" >"$work/log" 2>&1 &
pid=$!

quiz_windows() { xdotool search --onlyvisible --name 'Quillendar v.* - ' 2>/dev/null | sort || true; }
wait_for() {   # a test that holds once its window is there
  for _ in $(seq 600); do
    "$@" && return 0
    sleep 0.1
  done
  echo "gave up waiting for: $*" >&2
  exit 1
}
report() {
  local status=/proc/$pid/status
  printf '%-16s peak %6d KB  resident %6d KB  anonymous %6d KB  cpu %6.2f s  threads %3d\n' "$1" \
    "$(awk '/^VmHWM/ {print $2}' $status)" "$(awk '/^VmRSS/ {print $2}' $status)" \
    "$(awk '/^RssAnon/ {print $2}' $status)" \
    "$(awk -v hz="$(getconf CLK_TCK)" '{print ($14 + $15) / hz}' /proc/$pid/stat)" \
    "$(ls /proc/$pid/task | wc -l)"
}

chapter_dialog_shown() { [[ -n "$(quiz_windows)" ]]; }
main_window_shown() { [[ -n "$(quiz_windows | grep -v -x "$chapters")" ]]; }
summary_shown() { [[ -n "$(xdotool search --onlyvisible --name '^ ORVA - Quillendar v[0-9.]*$' 2>/dev/null)" ]]; }

wait_for chapter_dialog_shown
chapters=$(quiz_windows)
xdotool key Return                                   # Quiz Me! with every question
wait_for main_window_shown
sleep 2                                              # the first question drawn and shown
report "first question"
xdotool key Return Return
sleep 2                                              # the first sound starts the sound backend
report "first answer"
for ((i = 1; i < answers; i++)); do
  xdotool key --delay 5 Return Return
done
wait_for summary_shown
sleep 1
report "summary"

# End the program with the summary's Exit button once it has been idle for two seconds: a process
# that ends inside the sound backend's search for an output can leave JACK's shared lock
# (/dev/shm/jack_db-*) held, and every later search on the machine then waits on it for good.
cpu_ticks() { awk '{print $14 + $15}' /proc/$pid/stat; }
before=-1
while [[ "$(cpu_ticks)" != "$before" ]]; do
  before=$(cpu_ticks)
  sleep 2
done
summary=$(xdotool search --onlyvisible --name '^ ORVA - Quillendar v[0-9.]*$' | head -n 1)
# The Exit button's centre, from its place in twips at 15 twips per pixel.
xdotool mousemove --window "$summary" 734 500 click 1
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "the program did not end by its Exit button" >&2
  exit 1
fi
