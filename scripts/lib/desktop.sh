# A private virtual desktop: Xvfb, openbox, optionally a tray host, and a session bus.
# Source this file, call desktop_start, and desktop_stop (a trap does it too) when done.
#   desktop_start [WIDTHxHEIGHT]   sets DISPLAY and DBUS_SESSION_BUS_ADDRESS
#   desktop_start_tray [HEIGHT]    starts trayer and waits until its panel is mapped
#   desktop_stop_tray
#   desktop_stop                   ends everything desktop_start started

DESKTOP_PIDS=()
DESKTOP_TMP=""
TRAY_PID=""

_desktop_wait() { # seconds, command...
  local limit=$(( $1 * 10 )); shift
  local i
  for ((i = 0; i < limit; i++)); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

_wm_running() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

desktop_start() {
  local size=${1:-1280x1024}
  DESKTOP_TMP=$(mktemp -d /tmp/dnivo-desktop.XXXXXX)
  Xvfb -displayfd 9 -screen 0 "${size}x24" -nolisten tcp -noreset 9>"$DESKTOP_TMP/display" \
    >"$DESKTOP_TMP/xvfb.log" 2>&1 &
  DESKTOP_PIDS+=($!)
  _desktop_wait 20 test -s "$DESKTOP_TMP/display" || { echo "Xvfb did not start" >&2; cat "$DESKTOP_TMP/xvfb.log" >&2; return 1; }
  export DISPLAY=":$(tr -d '\n' <"$DESKTOP_TMP/display")"
  _desktop_wait 20 xdpyinfo || { echo "display $DISPLAY not answering" >&2; return 1; }

  local bus
  bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 --nopidfile) || return 1
  export DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$bus")
  DESKTOP_PIDS+=("$(sed -n 2p <<<"$bus")")

  openbox --sm-disable >"$DESKTOP_TMP/openbox.log" 2>&1 &
  DESKTOP_PIDS+=($!)
  _desktop_wait 20 _wm_running || { echo "openbox did not start" >&2; return 1; }
  trap desktop_stop EXIT
}

_tray_viewable() { # trayer's panel window, mapped
  [ -n "$(xdotool search --onlyvisible --class trayer 2>/dev/null)" ]
}

desktop_start_tray() { # [panel height, default 24]
  local try height=${1:-24}
  # trayer now and then never maps its panel when started right after the window manager.
  for try in 1 2 3 4 5; do
    trayer --edge top --align right --widthtype request --height "$height" --SetDockType true \
      --expand true --transparent false --tint 0xc0c0c0 >"$DESKTOP_TMP/trayer.log" 2>&1 &
    TRAY_PID=$!
    _desktop_wait 5 _tray_viewable && return 0
    kill "$TRAY_PID" 2>/dev/null || true
    wait "$TRAY_PID" 2>/dev/null || true
  done
  echo "trayer did not map its panel" >&2
  return 1
}

desktop_stop_tray() {
  [ -n "$TRAY_PID" ] || return 0
  kill "$TRAY_PID" 2>/dev/null || true
  wait "$TRAY_PID" 2>/dev/null || true
  TRAY_PID=""
}

desktop_stop() {
  desktop_stop_tray
  local pid
  # Safe under set -e: a process may be gone already.
  for pid in "${DESKTOP_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${DESKTOP_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
  DESKTOP_PIDS=()
  [ -n "$DESKTOP_TMP" ] && rm -rf "$DESKTOP_TMP"
  DESKTOP_TMP=""
}
