#!/usr/bin/env bash
# GNOME Shell with its AppIndicator extension, on X11 and on Wayland (the program through
# Xwayland): the icon is seen in the top bar and nowhere else, it is in no window list and
# never takes the focus, a click on it shows the clock, the right button opens the menu, and
# the icon comes back when the extension's tray goes and comes back, when the shell restarts
# and when it starts after the program.
source "$(dirname "$0")/lib.sh"
EXTENSION=ubuntu-appindicators@ubuntu.com

# Pixels of the icon's opaque grey in a part of the screen (WxH+X+Y); the extension draws
# tray icons a little translucent.
grey_pixels() { # shot, region
  convert "$1" -crop "$2" +repage -fuzz 5% -fill white -opaque 'rgb(186,186,186)' \
    -fill black +opaque white -format '%[fx:round(mean*w*h)]' info:
}

# "X Y W H" of the program's icon in the top bar, as the shell places it.
icon_box() {
  gnome_eval 'const i = Object.values(Main.panel.statusArea).find(v => v && v.icon && v.icon.wm_class === "dnivo");
    if (i) { const [x, y] = i.icon.get_transformed_position(), [w, h] = i.icon.get_transformed_size();
      [x, y, w, h].map(Math.round).join(" "); } else "";' | tr -d '"'
}

# The icon is in the top bar and drawn there: mostly its grey. Sets ICON_AT to its middle.
icon_in_bar() {
  local x y w h
  read -r x y w h < <(icon_box)
  [[ "${w:-}x${h:-}" =~ ^[1-9][0-9]*x[1-9][0-9]*$ ]] && gnome_screenshot "$WORK/shot.png" || return 1
  [ "$(grey_pixels "$WORK/shot.png" "${w}x${h}+$x+$y")" -ge $((w * h / 2)) ] || return 1
  ICON_AT="$((x + w / 2)) $((y + h / 2))"
}

wait_icon_in_bar() { wait_until "$1" "the icon is in the top bar" icon_in_bar; } # seconds

# Windows of the program that the shell lists (Alt+Tab, the Overview).
listed_windows() {
  gnome_eval 'global.display.get_tab_list(imports.gi.Meta.TabList.NORMAL_ALL, null).filter(
    w => w.get_wm_class() === "dnivo").map(w => w.get_title()).join("|")'
}

# The title of the window with the keyboard focus, if it is the program's.
focused_window() {
  gnome_eval 'const w = global.display.focus_window; w && w.get_wm_class() === "dnivo" ? w.get_title() : ""'
}

# The icon's window is known and the window manager does not list it as a client.
not_a_client() { # window
  [ -n "$1" ] && ! xprop -root _NET_CLIENT_LIST | grep -qiw "$(printf '0x%x' "$1")"
}

gnome_session() { # x11|wayland
  local mode=$1 icon
  ICON_AT=""
  desktop_start_gnome "$mode" || { fail "$mode: GNOME Shell starts"; return; }
  read -r SCREEN_W _ < <(screen_size)
  BAR=$(gnome_eval 'Main.panel.height')

  launch "Ukazhned=0" "Ukazokno=1" "Interval=0"
  check "$mode: the icon shows in the top bar" wait_icon_in_bar 20
  icon=$(tray_icon)
  if [ -n "$icon" ]; then
    read -r _ _ bw bh < <(icon_box)
    read -r _ _ iw ih < <(geometry "$icon")
    check_eq "$mode: the icon has the size of its place in the top bar" "$iw x $ih" "$bw x $bh"
  fi
  gnome_screenshot "$WORK/shot.png"
  check_eq "$mode: and nowhere else on the screen" \
    "$(grey_pixels "$WORK/shot.png" "${SCREEN_W}x2000+0+$BAR")" 0
  check_eq "$mode: no window of the program is listed" "$(listed_windows)" '""'
  check "$mode: the icon window is not in the client list" not_a_client "$icon"
  check_eq "$mode: the focus is not the program's" "$(focused_window)" '""'

  read -r x y <<<"${ICON_AT:-0 0}"
  gnome_pointer "$x" "$y" 1
  check "$mode: a click on the icon shows the clock" wait_state "$win" IsViewable 10
  check_eq "$mode: the clock is the one window listed" "$(listed_windows)" '"Dnivo"'
  check "$mode: the icon window is still in no client list" not_a_client "$icon"

  gnome_pointer "$x" "$y" 3
  wait_until 5 "the menu is open" popup_menu
  check "$mode: the right button opens the menu" eval "popup_menu >/dev/null"
  # By the icon, also on Wayland, where the X server's pointer is not where the click was.
  read -r mx my mw _ < <(geometry "$(popup_menu)")
  check "$mode: the menu opens by the icon (at $mx,$my)" test "$(( (mx + mw / 2 - x) ** 2 ))" -le 22500 -a "$my" -le "$((BAR + 10))"
  stop_dnivo

  # The tray goes with the extension and comes back with it: the icon docks again.
  launch "Ukazhned=0" "Ukazokno=1" "Interval=0"
  wait_icon_in_bar 20
  gnome_eval "Main.extensionManager.disableExtension('$EXTENSION')" >/dev/null
  gnome_eval "Main.extensionManager.enableExtension('$EXTENSION')" >/dev/null
  check "$mode: the icon is back in the top bar after the tray came back" wait_icon_in_bar 20
  icon=$(tray_icon)
  check "$mode: the icon window is again in no client list" not_a_client "$icon"
  check_eq "$mode: and the focus is not the program's" "$(focused_window)" '""'

  if [ "$mode" = x11 ]; then
    # The shell restarts (on Wayland Xwayland and its clients end with it) ...
    gnome_stop_shell
    gnome_start_shell
    check "x11: the icon is back in the top bar after the shell restarted" wait_icon_in_bar 20
    check "x11: and is no client" not_a_client "$(tray_icon)"
    stop_dnivo
    # ... or starts after the program.
    gnome_stop_shell
    launch "Ukazhned=0" "Ukazokno=1" "Interval=0"
    gnome_start_shell
    check "x11: a shell started after the program shows the icon" wait_icon_in_bar 20
    check "x11: which is no client" not_a_client "$(tray_icon)"
    check_eq "x11: nor has the focus" "$(focused_window)" '""'
  fi
  stop_dnivo
  desktop_stop
}

gnome_session x11
gnome_session wayland
finish
