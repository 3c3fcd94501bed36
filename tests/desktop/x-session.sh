# Shared by the checks that run the real program on a virtual X server. Sourcing it makes the
# scratch folder `config` with the program's output file `log`; `start_x_server` sets `xserver`
# (the server's process) and DISPLAY, the check sets `pid` (the program) and `wm`.
config=$(mktemp -d)
log="$config/orva.log"
pid=
xserver=
wm=

# Ends process $1 and waits until it is gone: the program ends normally on SIGTERM and saves its
# settings in the scratch folder on its way out. One that is still there after 10 s is killed.
end_process() {
  kill "$1" 2>/dev/null || return 0
  local tries=0
  # A child of this shell that has ended stays a zombie until it is waited for.
  while kill -0 "$1" 2>/dev/null && [[ "$(ps -o stat= -p "$1" 2>/dev/null)" != Z* ]]; do
    if ((++tries > 100)); then
      kill -KILL "$1" 2>/dev/null || true
      break
    fi
    sleep 0.1
  done
  wait "$1" 2>/dev/null || true
}

# At exit, ends what the check started (the program `pid`, a window manager `wm`, the X server)
# and removes the scratch folder. Each step runs whatever the one before did: a program already
# gone must not keep the X server alive, which would hold the test's output open.
end_session() {
  local process
  for process in "${pid:-}" "${wm:-}" "${xserver:-}"; do
    if [[ -n "$process" ]]; then end_process "$process"; fi
  done
  rm -rf "$config"
}
trap end_session EXIT

# Says why the check failed, with what the program printed, and ends it. A check that has more to
# tell defines its own.
fail() {
  echo "FAIL: $*" >&2
  echo "--- program output:" >&2
  grep -v -e '^ALSA' -e '^AL lib' "$log" >&2 || true
  exit 1
}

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

root_window() { echo $(($(xwininfo -root | awk '/Window id:/ { print $4 }'))); }

# The frame a window manager put around client window $1 (its ancestor that is a child of the
# root), or the window itself when there is no window manager.
frame_of() {
  local id=$1 parent
  while :; do
    parent=$(xwininfo -id "$id" -tree 2>/dev/null | awk '/Parent window id:/ { print $4 }')
    [[ -n "$parent" ]] || return 1
    [[ $((parent)) -eq $(root_window) ]] && { echo $((id)); return 0; }
    id=$parent
  done
}
# The root's children in the X server's stacking order, top first.
stacking() { xwininfo -root -children | awk '/^ +0x/ { print $1 }' | while read -r w; do echo $((w)); done; }
# Whether window $1 lies above window $2 in the X server's stacking order.
above() {
  local a b w
  a=$(frame_of "$1") && b=$(frame_of "$2") || return 1
  for w in $(stacking); do
    [[ "$w" == "$a" ]] && return 0
    [[ "$w" == "$b" ]] && return 1
  done
  return 1
}

# Polls `$@` every tenth of a second for up to 30 seconds: the bound only ends a wait that would
# never end, so a busy machine does not fail it.
wait_for() {
  local end=$((SECONDS + 30))
  while ((SECONDS < end)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# Starts window manager $1 with its own default settings in the scratch folder, as `wm`, and waits
# until it names itself on the root window; false when it does not, or is not one of these. The
# suite runs openbox, fluxbox and jwm; the others are for checks by hand.
start_window_manager() {
  local log="$config/wm.log"
  case "$1" in
    openbox) HOME=$config XDG_CONFIG_HOME=$config openbox --sm-disable >"$log" 2>&1 & wm=$! ;;
    fluxbox)
      # Without a wallpaper: fluxbox's wallpaper setter finds no tool for it here and puts up a
      # message window, which may take the keys from the program's first window.
      mkdir -p "$config/.fluxbox"
      echo 'background: none' >"$config/.fluxbox/overlay"
      HOME=$config fluxbox >"$log" 2>&1 & wm=$!
      ;;
    # As Xfce runs it without its compositor; its settings come through D-Bus.
    xfwm4) HOME=$config XDG_CONFIG_HOME=$config dbus-run-session -- xfwm4 --compositor=off >"$log" 2>&1 & wm=$! ;;
    xfwm4-compositor) HOME=$config XDG_CONFIG_HOME=$config dbus-run-session -- xfwm4 >"$log" 2>&1 & wm=$! ;;
    jwm) HOME=$config jwm >"$log" 2>&1 & wm=$! ;;
    icewm) HOME=$config icewm >"$log" 2>&1 & wm=$! ;;
    metacity|marco) HOME=$config XDG_CONFIG_HOME=$config dbus-run-session -- "$1" >"$log" 2>&1 & wm=$! ;;
    wmaker) HOME=$config wmaker --no-dock --no-clip >"$log" 2>&1 & wm=$! ;;
    fvwm) HOME=$config fvwm >"$log" 2>&1 & wm=$! ;;
    # KDE's, with its compositor off and on (OpenGL, drawn by Mesa's software renderer here). It
    # and the key service D-Bus starts for it are Qt programs: on the X server, whatever the
    # tests' platform is.
    kwin)
      HOME=$config XDG_CONFIG_HOME=$config QT_QPA_PLATFORM=xcb KWIN_COMPOSE=N dbus-run-session -- kwin_x11 >"$log" 2>&1 &
      wm=$!
      ;;
    kwin-compositor)
      HOME=$config XDG_CONFIG_HOME=$config QT_QPA_PLATFORM=xcb KWIN_COMPOSE=O2 dbus-run-session -- kwin_x11 >"$log" 2>&1 &
      wm=$!
      ;;
    awesome) HOME=$config XDG_CONFIG_HOME=$config awesome >"$log" 2>&1 & wm=$! ;;
    *) return 1 ;;
  esac
  wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
  wait_for wm_ready || return 1
  if [[ "$1" == kwin* ]]; then
    # kwin's keys are grabbed by kglobalaccel, which D-Bus starts when kwin first asks for it,
    # moments after kwin names itself: another program's window closed by Alt+F4 shows they work.
    local probe
    xmessage "kwin's keys" >/dev/null 2>&1 &
    probe=$!
    kwin_keys_work() {
      local id
      id=$(xdotool search --onlyvisible --classname '^xmessage$' 2>/dev/null | head -n 1)
      [[ -n "$id" ]] && xdotool windowactivate "$id" key alt+F4 2>/dev/null
      ! kill -0 "$probe" 2>/dev/null
    }
    wait_for kwin_keys_work || { kill "$probe" 2>/dev/null; return 1; }
  fi
}
