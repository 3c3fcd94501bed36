# Shared by the checks that run the real program on a virtual X server. Source it after setting
# `config` (a scratch folder); it sets `xserver` (the server's process) and DISPLAY.

# A virtual X server of our own, on a display number drawn at random from a range no desktop uses,
# so test runs side by side do not race for one as "xvfb-run -a" can. The display counts only once a
# client has reached it; a number that is taken makes way for another.
start_x_server_once() {
  local number=$((RANDOM % 20000 + 3000))
  [[ -e "/tmp/.X$number-lock" || -e "/tmp/.X11-unix/X$number" ]] && return 1
  # -noreset: by default the server resets when its last client leaves, and a client that comes
  # during the reset is turned away; the probe below is such a last client.
  Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$config/xvfb.log" 2>&1 &
  xserver=$!
  export DISPLAY=":$number"
  for _ in $(seq 100); do
    xdotool getmouselocation >/dev/null 2>&1 && return 0
    kill -0 "$xserver" 2>/dev/null || break
    sleep 0.1
  done
  kill "$xserver" 2>/dev/null || true
  xserver=
  return 1
}

start_x_server() {
  for _ in 1 2 3 4 5; do
    start_x_server_once && return 0
  done
  echo "FAIL: no virtual X server would start" >&2
  cat "$config/xvfb.log" >&2
  return 1
}
