#!/usr/bin/env bash
# Without an XEmbed tray but with a StatusNotifierItem host, the icon registers there and
# its clicks reach the program (hovering is not reported by such hosts). A host that starts
# after the program, or starts again, gets the icon too. Hosts that draw the menu themselves
# read the tray menu over D-Bus; peers that flood the item cannot freeze or bloat the program.
# An XEmbed tray that only hands its icons on to such a host (Plasma's xembedsniproxy, here a
# stand-in under its name) is passed over for the host; a tray of its own is not.
source "$(dirname "$0")/lib.sh"
desktop_start 800x600 || exit 1
here=$(dirname "$0")
log="$WORK/sni.log"
HOST=""
start_host() { # [late]
  : >"$log"
  /usr/bin/python3 "$here/sni_host.py" "$log" "$@" &
  HOST=$!
  wait_until 5 "the host is ready" grep -q ready "$log"
}
stop_host() { kill "$HOST" 2>/dev/null; wait "$HOST" 2>/dev/null; HOST=""; }
registered() { # seconds: waits for a registration; sets item and path
  wait_until "$1" "the item registers with the host" grep -q registered "$log"
  read -r _ item path < <(grep registered "$log" | tail -n1)
  [ -n "${item:-}" ]
}
menu_of() { timeout 30 /usr/bin/python3 "$here/dbusmenu_client.py" "$item" "$@"; }
private_dirty() { awk '/^Private_Dirty/ {print $2}' "/proc/$DNIVO_PID/smaps_rollup"; }

start_host
launch "Ukazhned=0" "Ukazokno=1" "Interval=0"
check "the icon registers with the StatusNotifierItem host" registered 10
check "no XEmbed icon window" test -z "$(tray_icon)"
pixmaps=$(dbus-send --session --print-reply --dest="$item" "$path" org.freedesktop.DBus.Properties.Get \
  string:org.kde.StatusNotifierItem string:IconPixmap 2>&1)
check "the item shows the day icons" grep -q 'int32 22' <<<"$pixmaps"

dbus-send --session --type=method_call --dest="$item" "$path" org.kde.StatusNotifierItem.Activate int32:400 int32:10
check "a click on the item shows the window" wait_state "$win" IsViewable 5
check "and gives it the focus" gets_focus "$win"
# The title strip's menu, without Show, first: a host still reads the tray's menu after it.
read -r wx wy _ _ < <(geometry "$win")
xdotool mousemove $((wx + 10)) $((wy + 60)) click 3
check "the title strip opens its menu" wait_until 3 "the strip's menu is open" popup_menu
xdotool key Escape
menu_closed() { ! popup_menu >/dev/null; }
wait_until 3 "the strip's menu is closed" menu_closed
xdotool key Escape
check "Escape hides it" wait_state "$win" IsUnMapped 5

# --- the menu as a libdbusmenu host reads it: the tray menu's items, texts and access keys
menu_path=$(dbus-send --session --print-reply --dest="$item" "$path" org.freedesktop.DBus.Properties.Get \
  string:org.kde.StatusNotifierItem string:Menu 2>&1 | sed -n 's/.*object path "\(.*\)"/\1/p')
check "the item names its menu" test -n "$menu_path"
check_eq "a libdbusmenu host reads the tray menu" "$(menu_of "$menu_path")" \
  "$(printf '%s\n' 'standard visible _Ukázat' 'separator visible ' 'standard visible _Datum / jméno' \
    'separator visible ' 'standard visible _Nastavení' 'standard visible _Konec')"
bad_property() {
  timeout 10 dbus-send --session --print-reply --reply-timeout=5000 --dest="$item" "$menu_path" \
    com.canonical.dbusmenu.GetProperty int32:1 string:no-such-property 2>&1
}
check "a property the item lacks is answered with an error at once" \
  grep -q 'org.freedesktop.DBus.Error.InvalidArgs' <<<"$(bad_property)"
menu_of "$menu_path" _Ukázat >/dev/null
check "its Ukázat shows the clock window" wait_state "$win" IsViewable 5
menu_of "$menu_path" "_Datum / jméno" >/dev/null
check "its Datum / jméno opens the lookup dialog" \
  wait_until 5 "the lookup dialog is shown" xdotool search --onlyvisible --pid "$DNIVO_PID" --name '^Datum'


# The host says where it was clicked: the menu opens there, not at the pointer.
xdotool mousemove 60 500
dbus-send --session --type=method_call --dest="$item" "$path" org.kde.StatusNotifierItem.ContextMenu int32:600 int32:12
wait_until 3 "the menu is open" popup_menu
check "the context request opens the menu" test -n "$(popup_menu)"
read -r mx my _ _ < <(geometry "$(popup_menu)")
check "where the host said it was clicked" test "$(( (mx - 600) ** 2 + (my - 12) ** 2 ))" -le 50
xdotool key Escape
menu_of "$menu_path" _Konec >/dev/null
ended() { ! alive; }
check "the menu's Konec ends the program" wait_until 5 "the program ends" ended
stop_dnivo

# --- peers that call again and again and never read the answers: 5000 context requests
# (each would open a menu inside the last one) and 5000 requests for the icon's pictures
launch "Ukazhned=1" "Interval=0"
check "registered again" registered 10
before=$(private_dirty)
/usr/bin/python3 "$here/bus_flood.py" "$item" "$path" contextmenu 5000 >"$WORK/flood1" &
flood1=$!
/usr/bin/python3 "$here/bus_flood.py" "$item" "$path" pixmap 5000 >"$WORK/flood2" &
flood2=$!
read -r gap changes < <(/usr/bin/python3 "$here/repaint_gaps.py" "$win" 15)
check "the program outlives the flood" alive
# Whether it still runs, not how fast: a frozen clock does not change at all.
check "the clock keeps going under the flood ($changes changes in 15 s)" test "${changes:-0}" -ge 2
after=$(private_dirty)
check "what the peers make it hold stays bounded (${before:-?} -> ${after:-?} kB)" \
  test "$(( ${after:-999999} - ${before:-0} ))" -lt 51200
echo "# flood: $(cat "$WORK/flood1"), $(cat "$WORK/flood2"); longest gap between repaints ${gap} ms;" \
  "private dirty ${before} -> ${after} kB"
kill "$flood1" "$flood2"; wait "$flood1" "$flood2" 2>/dev/null
xdotool key Escape
check "the log says why the pictures were held back" grep -q 'dnivo.tray.sni: the icon' "$WORK/dnivo.log"
stop_dnivo

# --- a context request that carries no position (0,0): on X the pointer is where the user
# clicked; in a Wayland session the X server's idea of the pointer is old (it sees the pointer
# only over X windows), and the menu opens at the panel's corner (top right without a panel).
for session in x11 wayland; do
  [ "$session" = wayland ] && export WAYLAND_DISPLAY=wayland-dnivo-none
  : >"$log"
  launch "Ukazhned=0" "Interval=0"
  registered 10
  xdotool mousemove 60 500
  dbus-send --session --type=method_call --dest="$item" "$path" org.kde.StatusNotifierItem.ContextMenu int32:0 int32:0
  wait_until 3 "the menu is open" popup_menu
  read -r mx my mw _ < <(geometry "$(popup_menu)")
  if [ "$session" = x11 ]; then
    check "$session: a request without a position opens the menu at the pointer" test "$(( (mx - 60) ** 2 ))" -le 25
  else
    read -r sw _ < <(screen_size)
    check "$session: a request without a position opens the menu at the top right ($mx,$my ${mw} wide)" \
      test "$(( mx + mw ))" -ge "$(( sw - 5 ))" -a "$my" -le 5
  fi
  xdotool key Escape
  stop_dnivo
  unset WAYLAND_DISPLAY
done
stop_host

# --- the host comes up after the program (a panel started after the autostart entries)
launch "Ukazhned=0" "Ukazokno=1" "Interval=0"
sleep 3
start_host
check "a host that starts later gets the icon" registered 10
dbus-send --session --type=method_call --dest="$item" "$path" org.kde.StatusNotifierItem.Activate int32:400 int32:10
check "and its clicks work" wait_state "$win" IsViewable 5
xdotool key Escape

# A watcher that starts again takes its name a moment before its object answers: the first
# registration fails and must be sent again. Six restarts, six registrations.
regs=0
for _ in 1 2 3 4 5 6; do
  stop_host
  start_host late
  registered 10 && regs=$((regs + 1))
done
check_eq "six watcher restarts, six registrations" "$regs" 6
echo "# registrations after 6 watcher restarts: $regs"
# A panel that starts again beside a running watcher: the watcher says a host has come.
: >"$log"
kill -USR1 "$HOST"
check "a host that registers gets the item again" registered 10
check "the program runs on" alive
stop_dnivo
stop_host

# --- a proxy tray: the icon docks there only while no host exists, then goes to the host
mkdir -p "$WORK/bin"
ln -s "$(realpath "$here")/tray_proxy.py" "$WORK/bin/xembedsniproxy"
proxy_log="$WORK/proxy.log"
"$WORK/bin/xembedsniproxy" "$proxy_log" &
PROXY=$!
wait_until 5 "the proxy tray is ready" grep -q ready "$proxy_log"
launch "Ukazhned=0" "Ukazokno=1" "Interval=0"
check "without a host the proxy tray is asked to dock the icon" wait_until 10 "a dock request" grep -q "dock request" "$proxy_log"
# It never embeds it: a tray that refused the icon is logged.
check "a tray that does not embed the icon is logged" \
  wait_until 10 "the refusal is logged" grep -q "dnivo.tray: .*did not embed the icon" "$WORK/dnivo.log"
start_host
check "a host beside the proxy tray gets the item" registered 10
docked=$(sed -n 's/^dock request //p' "$proxy_log" | tail -n1)
window_gone() { ! xwininfo -id "$docked"; }
check "and the icon's window is gone from the proxy" wait_until 5 "the icon window is gone" window_gone
dbus-send --session --type=method_call --dest="$item" "$path" org.kde.StatusNotifierItem.Activate int32:400 int32:10
check "its clicks work" wait_state "$win" IsViewable 5
xdotool key Escape
stop_dnivo
: >"$proxy_log"
launch "Ukazhned=0" "Ukazokno=1" "Interval=0"
check "a program started beside the proxy tray and a host registers" registered 10
sleep 1
check "and asks the proxy for nothing" test -z "$(grep "dock request" "$proxy_log")"
stop_dnivo
stop_host
kill "$PROXY"; wait "$PROXY" 2>/dev/null

# --- a tray of its own beside the host: the icon docks there, where hovering is seen
start_host
desktop_start_tray || exit 1
launch "Ukazhned=0"
check "beside a host a real tray gets the icon" wait_tray_icon 10
sleep 1
check "and the host gets no item" test -z "$(grep registered "$log")"
stop_dnivo
stop_host
finish
