#!/usr/bin/env bash
# Without an XEmbed tray but with a StatusNotifierItem host, the icon registers there and
# its clicks reach the program (hovering is not reported by such hosts).
source "$(dirname "$0")/lib.sh"
desktop_start 800x600 || exit 1
log="$WORK/sni.log"
/usr/bin/python3 "$(dirname "$0")/sni_host.py" "$log" &
host=$!
for _ in $(seq 50); do grep -q ready "$log" 2>/dev/null && break; sleep 0.1; done

launch "Ukazhned=0" "Ukazokno=1" "Interval=0"
for _ in $(seq 100); do grep -q registered "$log" && break; sleep 0.1; done
read -r _ item path < <(grep registered "$log" | tail -n1)
check "the icon registers with the StatusNotifierItem host" test -n "$item"
check "no XEmbed icon window" test -z "$(tray_icon)"

dbus-send --session --type=method_call --dest="$item" "$path" org.kde.StatusNotifierItem.Activate int32:400 int32:10
check "a click on the item shows the window" wait_state "$win" IsViewable 5

dbus-send --session --type=method_call --dest="$item" "$path" org.kde.StatusNotifierItem.ContextMenu int32:400 int32:10
for _ in $(seq 30); do popup_menu >/dev/null && break; sleep 0.1; done
check "the context request opens the menu" test -n "$(popup_menu)"
xdotool key Escape
stop_dnivo
kill "$host"; wait "$host" 2>/dev/null
finish
