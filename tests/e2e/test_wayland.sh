#!/usr/bin/env bash
# A Wayland session (weston, headless) that also has an X display: the program runs on X,
# where its icon docks into the X tray and its window keeps above. With no X display it
# runs natively and its icon goes to the StatusNotifierItem host.
source "$(dirname "$0")/lib.sh"
desktop_start 800x600 || exit 1
desktop_start_tray || exit 1

export XDG_RUNTIME_DIR="$WORK/wayland-run" WAYLAND_DISPLAY=wayland-dnivo XDG_SESSION_TYPE=wayland
mkdir -m 700 "$XDG_RUNTIME_DIR"
weston --backend=headless-backend.so --use-pixman --socket="$WAYLAND_DISPLAY" --idle-time=0 \
  >"$WORK/weston.log" 2>&1 &
weston_pid=$!
wait_until 5 "weston's socket exists" test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY"
check "weston runs" test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY"
unset QT_QPA_PLATFORM

launch
check "beside an X display the clock window is an X window" wait_state "$win" IsViewable 10
check "kept above" grep -q _NET_WM_STATE_ABOVE <<<"$(net_wm_state "$win")"
check "the icon docks into the X tray" wait_tray_icon 10
stop_dnivo

# --- no X display: native Wayland, the icon as a StatusNotifierItem
log="$WORK/sni.log"
/usr/bin/python3 "$(dirname "$0")/sni_host.py" "$log" &
host=$!
wait_until 5 "the host is ready" grep -q ready "$log"
fresh_home
(unset DISPLAY; exec env LC_ALL=cs_CZ.UTF-8 "$DNIVO" </dev/null >"$WORK/native.log" 2>&1) &
native=$!
wait_until 10 "the native program's item registers" grep -q registered "$log"
check "with no X display it runs natively" grep -q libQt6WaylandClient "/proc/$native/maps"
check "and its icon registers with the StatusNotifierItem host" grep -q registered "$log"
kill "$native"; wait "$native" 2>/dev/null
kill "$host" "$weston_pid"; wait "$host" "$weston_pid" 2>/dev/null
finish
