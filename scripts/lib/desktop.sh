# A private virtual desktop: Xvfb, openbox, optionally a tray host, and a session bus.
# Source this file, call desktop_start, and desktop_stop (a trap does it too) when done.
#   desktop_start [WIDTHxHEIGHT]   sets DISPLAY and DBUS_SESSION_BUS_ADDRESS
#   desktop_start_tray [HEIGHT]    starts trayer and waits until its panel is mapped
#   desktop_stop_tray
#   desktop_stop                   ends everything desktop_start started
# Panels of the desktops (xfce4-panel, lxqt-panel) and GNOME Shell: see below.

DESKTOP_PIDS=()
DESKTOP_TMP=""
GNOME_PID=""
TRAY_PID=""

# wait_until SECONDS DESCRIPTION COMMAND...: runs COMMAND (its output dropped) every tenth of a
# second until it succeeds. When the time runs out it says what it waited for and fails. The
# time is counted in tries (ten a second), so a loaded machine, on which each try takes
# longer, gets longer. A caller may define wait_guard, which fails when what the wait depends
# on is gone (a process ended): the wait then ends at once and calls the caller's wait_gone,
# if defined.
wait_until() {
  local seconds=$1 what=$2 gone=no try
  shift 2
  for ((try = 0; ; try++)); do
    # The guard first: a condition met as the guarded process ends still counts.
    if declare -F wait_guard >/dev/null && ! wait_guard; then gone=yes; fi
    "$@" >/dev/null 2>&1 && return 0
    if [ "$gone" = yes ]; then
      echo "gave up waiting until $what" >&2
      if declare -F wait_gone >/dev/null; then wait_gone; fi
      return 1
    fi
    if ((try >= seconds * 10)); then
      echo "timed out after $seconds s waiting until $what" >&2
      return 1
    fi
    sleep 0.1
  done
}

_wm_running() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

desktop_start() {
  local size=${1:-1280x1024}
  DESKTOP_TMP=$(mktemp -d "${TMPDIR:-/tmp}/dnivo-desktop.XXXXXX")
  # A caller's own exit trap (which should call desktop_stop) stays.
  [ -n "$(trap -p EXIT)" ] || trap desktop_stop EXIT
  Xvfb -displayfd 9 -screen 0 "${size}x24" -nolisten tcp -noreset 9>"$DESKTOP_TMP/display" \
    >"$DESKTOP_TMP/xvfb.log" 2>&1 &
  DESKTOP_PIDS+=($!)
  wait_until 20 "Xvfb names its display" test -s "$DESKTOP_TMP/display" || { echo "Xvfb did not start" >&2; cat "$DESKTOP_TMP/xvfb.log" >&2; return 1; }
  export DISPLAY=":$(tr -d '\n' <"$DESKTOP_TMP/display")"
  wait_until 20 "the display answers" xdpyinfo || { echo "display $DISPLAY not answering" >&2; return 1; }

  local bus
  bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 --nopidfile) || return 1
  export DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$bus")
  DESKTOP_PIDS+=("$(sed -n 2p <<<"$bus")")

  openbox --sm-disable >"$DESKTOP_TMP/openbox.log" 2>&1 &
  DESKTOP_PIDS+=($!)
  wait_until 20 "openbox runs" _wm_running || { echo "openbox did not start" >&2; return 1; }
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
    wait_until 5 "trayer maps its panel (try $try)" _tray_viewable && return 0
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

# Ends a process of ours: SIGTERM, then SIGKILL for one that does not end within 5 s.
_desktop_end() { # pid
  kill "$1" 2>/dev/null || return 0
  wait_until 5 "process $1 ends" _desktop_gone "$1" 2>/dev/null || kill -KILL "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
_desktop_gone() { ! kill -0 "$1" 2>/dev/null; }

desktop_stop() {
  desktop_stop_tray
  desktop_stop_panel
  local pid
  # Safe under set -e: a process may be gone already.
  for pid in "${DESKTOP_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${DESKTOP_PIDS[@]}"; do _desktop_end "$pid"; done
  DESKTOP_PIDS=()
  [ -n "$DESKTOP_TMP" ] && rm -rf "$DESKTOP_TMP"
  DESKTOP_TMP=""
}

# The panels of the desktops, each with its default configuration and settings of its own in
# this desktop's folder; one panel at a time.
#   desktop_start_xfwm4            xfwm4 (without its compositor) in openbox's place
#   desktop_start_xfce_panel       xfwm4, then xfce4-panel with its default panels
#   desktop_start_lxqt_panel       lxqt-panel with LXQt's default panel
#   desktop_stop_panel
# Both panel starters wait until the panel's tray holds the tray selection.
PANEL_PID=""

# The window that holds the tray selection of screen 0 (0 when none does).
tray_owner() {
  python3 -c '
import ctypes, ctypes.util
x = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
x.XOpenDisplay.restype = ctypes.c_void_p
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XGetSelectionOwner.restype = ctypes.c_ulong
x.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
d = x.XOpenDisplay(None)
print(x.XGetSelectionOwner(d, x.XInternAtom(d, b"_NET_SYSTEM_TRAY_S0", 0)) if d else 0)'
}

_tray_owned() { [ "$(tray_owner)" != 0 ]; }

_xfce_config() { # the settings folder of the Xfce parts; xfconfd serves it on the bus
  local config="$DESKTOP_TMP/xfce" xfconfd
  [ -d "$config" ] && return 0
  mkdir -p "$config/xfce4/xfconf/xfce-perchannel-xml"
  # The default panels as a new user gets them, without the first start's question.
  cp /etc/xdg/xfce4/panel/default.xml "$config/xfce4/xfconf/xfce-perchannel-xml/xfce4-panel.xml"
  xfconfd=$(ls /usr/lib/*/xfce4/xfconf/xfconfd | head -n1)
  XDG_CONFIG_HOME=$config "$xfconfd" >"$DESKTOP_TMP/xfconfd.log" 2>&1 &
  DESKTOP_PIDS+=($!)
  wait_until 10 "xfconfd answers on the bus" dbus-send --session --print-reply --dest=org.xfce.Xfconf /org/xfce/Xfconf \
    org.freedesktop.DBus.Peer.Ping || { echo "xfconfd did not start" >&2; return 1; }
}

_xfwm4_running() {
  local check
  check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
  [ -n "$check" ] && xprop -id "$check" _NET_WM_NAME 2>/dev/null | grep -q '"Xfwm4"'
}

desktop_start_xfwm4() {
  _xfwm4_running && return 0
  _xfce_config || return 1
  XDG_CONFIG_HOME="$DESKTOP_TMP/xfce" xfwm4 --replace --compositor=off >"$DESKTOP_TMP/xfwm4.log" 2>&1 &
  DESKTOP_PIDS+=($!)
  wait_until 20 "xfwm4 runs" _xfwm4_running || { echo "xfwm4 did not start" >&2; return 1; }
}

desktop_start_xfce_panel() {
  desktop_start_xfwm4 || return 1
  XDG_CONFIG_HOME="$DESKTOP_TMP/xfce" xfce4-panel >"$DESKTOP_TMP/panel.log" 2>&1 &
  PANEL_PID=$!
  wait_until 30 "xfce4-panel's tray holds the selection" _tray_owned || { echo "xfce4-panel's tray did not start" >&2; return 1; }
}

desktop_start_lxqt_panel() {
  # An LXQt session reads its defaults from /usr/share (startlxqt adds it to the XDG folders).
  mkdir -p "$DESKTOP_TMP/lxqt"
  XDG_CONFIG_HOME="$DESKTOP_TMP/lxqt" XDG_CONFIG_DIRS=/etc/xdg:/usr/share lxqt-panel \
    >"$DESKTOP_TMP/panel.log" 2>&1 &
  PANEL_PID=$!
  wait_until 30 "lxqt-panel's tray holds the selection" _tray_owned || { echo "lxqt-panel's tray did not start" >&2; return 1; }
}

desktop_stop_panel() {
  [ -n "$PANEL_PID" ] || return 0
  kill "$PANEL_PID" 2>/dev/null || true
  # A panel that lost its display may not end on its own.
  _panel_gone() { ! kill -0 "$PANEL_PID"; }
  wait_until 5 "the panel ends" _panel_gone 2>/dev/null || kill -KILL "$PANEL_PID" 2>/dev/null || true
  wait "$PANEL_PID" 2>/dev/null || true
  PANEL_PID=""
}

# GNOME Shell with its AppIndicator extension, in place of desktop_start:
#   desktop_start_gnome x11|wayland [WIDTHxHEIGHT]
#                                  on Xvfb, or headless on Wayland with Xwayland as DISPLAY
#   gnome_eval JS                  runs JavaScript in the shell, prints the result
#   gnome_screenshot FILE          the screen as the shell draws it (PNG)
#   gnome_pointer X Y [BUTTON]     moves the pointer as a device of the shell's own would (on
#                                  Wayland too, where XTEST reaches only Xwayland), clicks BUTTON
#   gnome_stop_shell, gnome_start_shell
#                                  the shell alone stopped and started again (X11: a restart, or
#                                  a shell that starts after the program)
# desktop_stop ends it all.

# A bus of our own, with nothing to activate; its address goes into the variable named.
_desktop_bus() { # name variable
  local config="$DESKTOP_TMP/$1-bus.conf" bus
  cat >"$config" <<'EOF'
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
  bus=$(dbus-daemon --config-file="$config" --fork --print-address=1 --print-pid=1 --nopidfile) || return 1
  DESKTOP_PIDS+=("$(sed -n 2p <<<"$bus")")
  printf -v "$2" '%s' "$(sed -n 1p <<<"$bus")"
}

gnome_eval() { # JS: prints the value, fails when the shell threw
  local out
  out=$(gdbus call --session --timeout 20 --dest org.gnome.Shell --object-path /org/gnome/Shell \
    --method org.gnome.Shell.Eval "$1" 2>/dev/null) || return 1
  [[ $out == "(true, "* ]] || return 1
  out=${out#"(true, '"}
  echo "${out%"')"}"
}

gnome_screenshot() { # FILE
  gdbus call --session --timeout 20 --dest org.gnome.Shell.Screenshot --object-path /org/gnome/Shell/Screenshot \
    --method org.gnome.Shell.Screenshot.Screenshot false false "$1" 2>/dev/null | grep -q '^(true'
}

gnome_pointer() { # X Y [BUTTON]
  local js="const C = imports.gi.Clutter, t = imports.gi.GLib.get_monotonic_time();
    if (!global.dnivoPointer)
      global.dnivoPointer = C.get_default_backend().get_default_seat().create_virtual_device(C.InputDeviceType.POINTER_DEVICE);
    global.dnivoPointer.notify_absolute_motion(t, $1, $2);"
  [ -n "${3:-}" ] && js+="global.dnivoPointer.notify_button(t + 50000, $3, C.ButtonState.PRESSED);
    global.dnivoPointer.notify_button(t + 100000, $3, C.ButtonState.RELEASED);"
  gnome_eval "$js" >/dev/null
}

_gnome_ready() {
  [ "$(gnome_eval '!Main.layoutManager._startingUp && !Main.overview.animationInProgress')" = true ] &&
    gdbus introspect --session --dest org.kde.StatusNotifierWatcher --object-path /StatusNotifierWatcher \
      >/dev/null 2>&1
}

_gnome_desktop_shown() {
  gnome_eval 'Main.overview.hide(); Main.overview.visible' | grep -qx false
}

# GNOME Shell in a session of its own: its own home, settings (a key file, no dconf), runtime
# folder (where a shell stopped early leaves the mark that turns extensions off at its next
# start) and session bus, and a bus standing in for the system bus. Besides the AppIndicator
# extension it runs one that turns on the shell's unsafe mode, which the tests need for Eval
# and for screenshots. Software rendering.
desktop_start_gnome() { # x11|wayland [size]
  local mode=$1 size=${2:-1280x800}
  DESKTOP_TMP=$(mktemp -d "${TMPDIR:-/tmp}/dnivo-desktop.XXXXXX")
  [ -n "$(trap -p EXIT)" ] || trap desktop_stop EXIT
  local home="$DESKTOP_TMP/gnome"
  mkdir -p "$home/config/glib-2.0/settings" "$home/data/gnome-shell/extensions/dnivo-tests@dnivo" \
    "$home/run"
  chmod 700 "$home/run"
  cat >"$home/config/glib-2.0/settings/keyfile" <<'EOF'
[org/gnome/shell]
enabled-extensions=['ubuntu-appindicators@ubuntu.com', 'dnivo-tests@dnivo']
welcome-dialog-last-shown-version='999'
[org/gnome/desktop/notifications]
show-banners=false
EOF
  cat >"$home/data/gnome-shell/extensions/dnivo-tests@dnivo/metadata.json" <<'EOF'
{"uuid": "dnivo-tests@dnivo", "name": "Dnivo tests", "description": "Unsafe mode for the tests", "shell-version": ["43"]}
EOF
  cat >"$home/data/gnome-shell/extensions/dnivo-tests@dnivo/extension.js" <<'EOF'
/* exported init */
function init() {
    return {
        enable() { global.context.unsafe_mode = true; },
        disable() {},
    };
}
EOF

  GNOME_ARGS=(--sm-disable)
  GNOME_SIZE=$size
  if [ "$mode" = x11 ]; then
    Xvfb -displayfd 9 -screen 0 "${size}x24" -nolisten tcp -noreset 9>"$DESKTOP_TMP/display" \
      >"$DESKTOP_TMP/xvfb.log" 2>&1 &
    DESKTOP_PIDS+=($!)
    wait_until 20 "Xvfb names its display" test -s "$DESKTOP_TMP/display" || return 1
    export DISPLAY=":$(tr -d '\n' <"$DESKTOP_TMP/display")"
    wait_until 20 "the display answers" xdpyinfo || return 1
    GNOME_ARGS+=(--x11 --replace)
  else
    unset DISPLAY XAUTHORITY
    GNOME_ARGS+=(--wayland --headless --virtual-monitor "$size")
  fi
  export DBUS_SYSTEM_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS
  _desktop_bus system DBUS_SYSTEM_BUS_ADDRESS || return 1
  _desktop_bus session DBUS_SESSION_BUS_ADDRESS || return 1
  gnome_start_shell
}

# The shell of the GNOME desktop, stopped and started again (on X11 the display stays).
gnome_stop_shell() {
  [ -n "$GNOME_PID" ] || return 0
  _desktop_end "$GNOME_PID"
  # Its number may soon be another process's: desktop_stop must not kill that one.
  local pid kept=()
  for pid in "${DESKTOP_PIDS[@]}"; do [ "$pid" = "$GNOME_PID" ] || kept+=("$pid"); done
  DESKTOP_PIDS=("${kept[@]}")
  GNOME_PID=""
}

gnome_start_shell() {
  local home="$DESKTOP_TMP/gnome"
  # The mark of a shell that ended early; with it the next start turns extensions off.
  rm -f "$home/run/gnome-shell-disable-extensions"
  env -u WAYLAND_DISPLAY HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run" \
    GSETTINGS_BACKEND=keyfile LIBGL_ALWAYS_SOFTWARE=1 NO_AT_BRIDGE=1 \
    gnome-shell "${GNOME_ARGS[@]}" >>"$DESKTOP_TMP/gnome-shell.log" 2>&1 &
  GNOME_PID=$!
  DESKTOP_PIDS=("$GNOME_PID" "${DESKTOP_PIDS[@]}") # stopped first
  wait_until 90 "GNOME Shell is ready" _gnome_ready || { echo "GNOME Shell did not start" >&2; tail -n 20 "$DESKTOP_TMP/gnome-shell.log" >&2; return 1; }
  if [[ " ${GNOME_ARGS[*]} " == *" --wayland "* ]]; then
    # Xwayland's display, started by the shell on the first client
    export DISPLAY XAUTHORITY
    DISPLAY=$(gnome_eval 'imports.gi.GLib.getenv("DISPLAY")' | tr -d '"')
    XAUTHORITY=$(gnome_eval 'imports.gi.GLib.getenv("XAUTHORITY")' | tr -d '"')
  fi
  # The shell starts in the overview; the tests want the desktop.
  wait_until 20 "the overview is hidden" _gnome_desktop_shown || { echo "GNOME Shell's overview stays" >&2; return 1; }
  # A headless shell has no pointer until the tests make one; made now, Xwayland's pointer
  # exists before the program starts, as on a desktop with a mouse.
  gnome_pointer $((${GNOME_SIZE%x*} / 2)) $((${GNOME_SIZE#*x} / 2))
}
