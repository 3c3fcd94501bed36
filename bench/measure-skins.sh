#!/usr/bin/env bash
# Starts the real program with a stored skin on a virtual X server and prints, per run, the time
# from Quiz Me! (Return in the chapter dialog) to the main window, from the start to the main
# window, and once its pictures have had 10 s more: the peak memory, the CPU time and the colour the
# client area shows left of every control, at (4, 300) of the main window (docs/performance.md,
# "Skin pictures").
#   bench/measure-skins.sh PROGRAM QUIZ SKIN [RUNS] [CPU]
# With CPU given (a core's number) the program runs on that core alone, sharing it with two busy
# loops started there. Settings: no intro screen, no tip, no sounds, no picture windows.
set -euo pipefail
program=$1
quiz=$2
skin=$3
runs=${4:-3}
cpu=${5:-}

source "$(dirname "$0")/../tests/desktop/x-session.sh"
start_x_server || exit 1
busy=()
end_measure() {
  local loop
  for loop in "${busy[@]}"; do kill "$loop" 2>/dev/null || true; done
  end_session
}
trap end_measure EXIT
run_on=()
if [[ -n "$cpu" ]]; then
  for _ in 1 2; do
    taskset -c "$cpu" sh -c 'while :; do :; done' &
    busy+=($!)
  done
  run_on=(taskset -c "$cpu")
fi

quiz_windows() { xdotool search --onlyvisible --name 'Quillendar v.* - ' 2>/dev/null | sort || true; }
next_quiz_window() {
  local before=$1 now
  for _ in $(seq 3000); do
    now=$(quiz_windows)
    if [[ -n "$now" && "$now" != "$before" && $(wc -l <<<"$now") -eq 1 ]]; then
      echo "$now"
      return
    fi
    sleep 0.01
  done
  echo "no window after $before" >&2
  return 1
}
now() { date +%s.%N; }

mkdir -p "$config/ORVA"
for run in $(seq "$runs"); do
  printf '[Settings]\nSplash=False\nTips=False\nSoundResponses=0\nAutoPic=0\nSkin=%s\n' "$skin" >"$config/ORVA/ORVA.ini"
  start=$(now)
  XDG_CONFIG_HOME=$config QT_QPA_PLATFORM=xcb "${run_on[@]}" "$program" "$quiz" >"$log" 2>&1 &
  pid=$!
  info=$(next_quiz_window "")
  xdotool key Return
  chapters=$(next_quiz_window "$info")
  quizme=$(now)
  xdotool key Return
  main=$(next_quiz_window "$chapters")
  shown=$(now)
  sleep 10
  peak=$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status")
  cpu_time=$(awk -v tick="$(getconf CLK_TCK)" '{ printf "%.2f", ($14 + $15) / tick }' "/proc/$pid/stat")
  eval "$(xdotool getwindowgeometry --shell "$main")"
  colour=$(import -window root -crop "1x1+$((X + 4))+$((Y + 300))" txt:- | awk 'NR == 2 { print $3 }')
  printf 'run %d: Quiz Me! to the main window %.2f s, start to it %.2f s; after 10 s: peak %d MB, CPU %s s, client area %s\n' \
    "$run" "$(bc <<<"$shown - $quizme")" "$(bc <<<"$shown - $start")" "$((peak / 1024))" "$cpu_time" "$colour"
  if [[ -n "${SHOT:-}" ]]; then import -window root "$SHOT-$run.png"; echo "main window at $X,$Y ${WIDTH}x$HEIGHT"; fi
  if [[ -n "${SHOW_LOG:-}" ]]; then grep -v -e '^ALSA' -e '^AL lib' "$log" || true; fi
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=
done
