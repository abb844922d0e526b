#!/usr/bin/env bash
# LXQt's own panel with its default configuration. Its tray hands XEmbed icons on to its
# StatusNotifierItem host through hidden containers in the screen's corner, so the icon goes
# to the host directly: the day is legible in the panel, a click brings up the clock, a
# right click a menu, and nothing pops up in the corner. A panel that starts after the
# program, or again, shows the icon.
source "$(dirname "$0")/lib.sh"
desktop_start 1024x768 || exit 1
today=$(date +%-d)

# find_icon: where the panel shows the day's icon, as "X Y" of its top left corner, when it
# shows it pixel for pixel as drawn at 22 px (the panel's icon size).
find_icon() {
  local strip found differing x y
  strip=$(day_design 22) || return 1
  convert "$strip" -crop "22x22+$(( (today - 1) * 22 ))+0" +repage "$WORK/want.png"
  import -window root -crop 1024x32+0+736 +repage "$WORK/panel.png"
  # "0 (0) @ X,Y" when every pixel of the drawn icon is found there.
  found=$(compare -metric AE -subimage-search "$WORK/panel.png" "$WORK/want.png" null: 2>&1)
  read -r differing x y < <(sed -n 's/^\([0-9.e+]*\) .*@ \([0-9]*\),\([0-9]*\).*/\1 \2 \3/p' <<<"$found")
  [ "${differing:-}" = 0 ] || return 1
  echo "$x $((y + 736))"
}

# Whether the panel shows anything in the navy of the icon's digits yet.
navy_shown() {
  import -window root -crop 1024x32+0+736 +repage "$WORK/panel.png"
  [ "$(convert "$WORK/panel.png" -fill white +opaque 'rgb(0,0,128)' -format '%[fx:minima.r]' info:)" = 0 ]
}

# Any pop-up menu on the screen: an unmanaged window, mapped, of a menu's size.
any_menu() {
  local id info
  for id in $(xwininfo -root -children | awk '/^ +0x/ {print $1}'); do
    info=$(xwininfo -id "$id" 2>/dev/null)
    grep -q 'Map State: IsViewable' <<<"$info" && grep -q 'Override Redirect State: yes' <<<"$info" &&
      [ "$(sed -n 's/^  Height: //p' <<<"$info")" -gt 40 ] && return 0
  done
  return 1
}

# --- a panel started after the program (as at login), default hover trigger
launch "Ukazhned=0" "Interval=1"
desktop_start_lxqt_panel || exit 1
wait_until 10 "the panel shows the icon's navy" navy_shown
at=""
icon_found() { at=$(find_icon); }
wait_until 2 "the icon is found in the panel" icon_found
check "the panel shows the day, sharp, as drawn for its size" test -n "$at"
check "no XEmbed icon window" test -z "$(tray_icon)"
# The tray's hidden containers sit in the top left corner: nothing there reacts.
xdotool mousemove 4 4; sleep 0.3; xdotool mousemove 8 8
stays_hidden() { ! wait_state "$win" IsViewable 2 2>/dev/null; }
check "the screen's corner does not bring up the clock" stays_hidden
if [ -n "$at" ]; then
  read -r x y <<<"$at"
  settings "Ukazhned=0" "Ukazokno=1" "Interval=0" # the click trigger; read at every event
  xdotool mousemove $((x + 11)) $((y + 11)); sleep 0.3
  xdotool click 1
  check "a click shows the clock" wait_state "$win" IsViewable 5
  xdotool key Escape
  wait_closed "$win" 3
  xdotool mousemove $((x + 11)) $((y + 11)) click 3
  check "a right click opens a menu" wait_until 5 "a menu opens" any_menu
  xdotool key Escape
fi
desktop_stop_panel
desktop_start_lxqt_panel || exit 1
wait_until 10 "the panel shows the icon's navy" navy_shown
check "a panel that starts again shows the icon again" wait_until 5 "the icon is found" find_icon
stop_dnivo
finish
