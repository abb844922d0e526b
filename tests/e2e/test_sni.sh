#!/usr/bin/env bash
# Without an XEmbed tray but with a StatusNotifierItem host, the icon registers there and
# its clicks reach the program (hovering is not reported by such hosts). A host that starts
# after the program, or starts again, gets the icon too.
source "$(dirname "$0")/lib.sh"
desktop_start 800x600 || exit 1
log="$WORK/sni.log"
HOST=""
start_host() {
  : >"$log"
  /usr/bin/python3 "$(dirname "$0")/sni_host.py" "$log" &
  HOST=$!
  wait_until 5 "the host is ready" grep -q ready "$log"
}
stop_host() { kill "$HOST" 2>/dev/null; wait "$HOST" 2>/dev/null; HOST=""; }
registered() { # seconds: waits for a registration; sets item and path
  wait_until "$1" "the item registers with the host" grep -q registered "$log"
  read -r _ item path < <(grep registered "$log" | tail -n1)
  [ -n "${item:-}" ]
}

start_host
launch "Ukazhned=0" "Ukazokno=1" "Interval=0"
check "the icon registers with the StatusNotifierItem host" registered 10
check "no XEmbed icon window" test -z "$(tray_icon)"
pixmaps=$(dbus-send --session --print-reply --dest="$item" "$path" org.freedesktop.DBus.Properties.Get \
  string:org.kde.StatusNotifierItem string:IconPixmap 2>&1)
check "the item shows the day icons" grep -q 'int32 22' <<<"$pixmaps"

dbus-send --session --type=method_call --dest="$item" "$path" org.kde.StatusNotifierItem.Activate int32:400 int32:10
check "a click on the item shows the window" wait_state "$win" IsViewable 5
check "and gives it the focus" test "$(xdotool getactivewindow 2>/dev/null)" = "$win"

dbus-send --session --type=method_call --dest="$item" "$path" org.kde.StatusNotifierItem.ContextMenu int32:400 int32:10
wait_until 3 "the menu is open" popup_menu
check "the context request opens the menu" test -n "$(popup_menu)"
xdotool key Escape
stop_dnivo
stop_host

# --- the host comes up after the program (a panel started after the autostart entries)
launch "Ukazhned=0" "Ukazokno=1" "Interval=0"
sleep 3
start_host
check "a host that starts later gets the icon" registered 10
dbus-send --session --type=method_call --dest="$item" "$path" org.kde.StatusNotifierItem.Activate int32:400 int32:10
check "and its clicks work" wait_state "$win" IsViewable 5
xdotool key Escape
stop_host
start_host
check "a host that starts again gets the icon again" registered 10
check "the program runs on" alive
stop_dnivo
stop_host
finish
