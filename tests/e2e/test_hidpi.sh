#!/usr/bin/env bash
# At a scale factor of 2 the clock window keeps its layout at twice the size and stays
# sharp: the dial is the picture drawn for that density, not the small one enlarged.
source "$(dirname "$0")/lib.sh"
desktop_start 1600x1200 || exit 1
desktop_start_tray 48 || exit 1 # a panel for a dense screen
export QT_SCALE_FACTOR=2

# Noon: all three hands point up, the lower half of the dial is bare.
fresh_home
settings "Interval=0"
LD_PRELOAD=/usr/lib/x86_64-linux-gnu/faketime/libfaketimeMT.so.1 FAKETIME='@2026-12-13 12:00:00' NO_FAKE_STAT=1 \
  start_dnivo
win=$(dnivo_window)
check "shown" wait_state "$win" IsViewable 10
read -r x y w h < <(geometry "$win")
check_eq "twice the size" "$w x $h" "846 x 316"
sleep 1
import -window root "$WORK/screen.png"
cp "$WORK/screen.png" "$(dirname "$DNIVO")/hidpi.png"
# The dial lies 31, 9 (logical pixels) inside the window; its lower half, below the centre.
convert "$WORK/screen.png" -crop "280x130+$((x + 62))+$((y + 18 + 150))" +repage "$WORK/lower.png"
convert "$ASSETS/dial@2x.png" -background 'rgb(224,224,224)' -flatten -crop 280x130+0+150 +repage "$WORK/expected.png"
differing=$(compare -metric AE -fuzz 15% "$WORK/lower.png" "$WORK/expected.png" null: 2>&1)
check "the dial is drawn for the density (${differing} pixels differ)" test "${differing%.*}" -lt 100

# The tray icon: the design made for the size the tray gives.
check "the icon docks" wait_tray_icon 10
icon=$(tray_icon)
check_eq "the tray's room takes the 44-px design" "$(icon_design "$icon")" 44
# Docked before it is painted: wait for the picture.
icon_unscaled() { [ "$(icon_difference "$icon" 13)" = 0 ]; }
check "shown unscaled" wait_until 10 "the icon shows the day's design" icon_unscaled
stop_dnivo
finish
