#!/usr/bin/env bash
# Dragging the real clock window by its title strip with a real pointer: where it goes,
# what lands in the settings file, keeping on the screen, the next start.
source "$(dirname "$0")/lib.sh"
desktop_start 1280x1024 || exit 1

stored() { sed -n "s/^$1=//p" "$SETTINGS"; }

# drag WINDOW DX DY [hold]: grabs the strip at (10, 60) of the window and moves by DX, DY in
# steps, then lets go unless told to hold.
drag() {
  local x y w h i
  read -r x y w h < <(geometry "$1")
  xdotool mousemove $((x + 10)) $((y + 60))
  sleep 0.2
  xdotool mousedown 1
  for i in 1 2 3 4; do
    xdotool mousemove $((x + 10 + $2 * i / 4)) $((y + 60 + $3 * i / 4))
    sleep 0.1
  done
  sleep 0.2
  [ "${4:-}" = hold ] && return
  xdotool mouseup 1
  sleep 0.3
}

launch "Interval=2"
wait_state "$win" IsViewable 10
read -r x0 y0 _ _ < <(geometry "$win")
drag "$win" 20 10
read -r x y w h < <(geometry "$win")
check_eq "moved by the pointer's movement" "$x $y" "$((x0 + 20)) $((y0 + 10))"
check_eq "MLeft stored as integer twips" "$(stored MLeft)" "$(( (x0 + 20) * 15 ))"
check_eq "MTop stored as integer twips" "$(stored MTop)" "$(( (y0 + 10) * 15 ))"
sleep 1.3
check "still up within the delay after the release" test "$(map_state "$win")" = IsViewable
check "hides one delay after the release" wait_state "$win" IsUnMapped 3

# Restart: the window comes up where it was left.
stop_dnivo
settings "MLeft=$(( (x0 + 20) * 15 ))" "MTop=$(( (y0 + 10) * 15 ))" "Interval=0"
start_dnivo
win=$(dnivo_window)
wait_state "$win" IsViewable 10
read -r x y _ _ < <(geometry "$win")
check_eq "the next start puts it where it was left" "$x $y" "$((x0 + 20)) $((y0 + 10))"

# Past the left and top edges (the pointer at the screen's corner leaves the window at
# -10, -60 while dragged): 0 at the release.
drag "$win" $(( -x - 10 )) $(( -y - 60 )) hold
read -r x y _ _ < <(geometry "$win")
check_eq "while dragged it follows the pointer past the edges" "$x $y" "-10 -60"
xdotool mouseup 1
sleep 0.3
read -r x y _ _ < <(geometry "$win")
check_eq "past the left and top edges ends at 0, 0" "$x $y" "0 0"
check_eq "stored 0, 0" "$(stored MLeft) $(stored MTop)" "0 0"

# Past the right and bottom edges: on the edges at the release.
drag "$win" 1100 950
read -r x y w h < <(geometry "$win")
check_eq "past the right and bottom edges ends on them" "$((x + w)) $((y + h))" "1280 1024"
check_eq "stored on the edges" "$(stored MLeft) $(stored MTop)" "$(( (1280 - 423) * 15 )) $(( (1024 - 158) * 15 ))"
# A stored place the window manager does not keep: openbox moves a window that lies mostly
# past the bottom right corner back until a tenth of it shows. The next drag starts from
# where the window really is and follows the pointer.
stop_dnivo
settings "Interval=0" "MLeft=$((1260 * 15))" "MTop=$((1010 * 15))"
start_dnivo
win=$(dnivo_window)
wait_state "$win" IsViewable 10
_moved() { [ "$(geometry "$win" | cut -d' ' -f1,2)" != "1260 1010" ]; }
check "the window manager moved it onto the screen" wait_until 5 "openbox moves the window" _moved
read -r x0 y0 _ _ < <(geometry "$win")
xdotool mousemove $((x0 + 10)) $((y0 + 8)) # the strip's top: its middle is off the screen
sleep 0.2
xdotool mousedown 1
for i in 1 2 3 4; do
  xdotool mousemove $((x0 + 10 - 125 * i)) $((y0 + 8 - 100 * i))
  sleep 0.1
done
xdotool mouseup 1
sleep 0.3
read -r x y _ _ < <(geometry "$win")
check_eq "a drag after the window manager moved it follows the pointer" "$x $y" "$((x0 - 500)) $((y0 - 400))"
check_eq "and stores where it went" "$(stored MLeft) $(stored MTop)" "$(( (x0 - 500) * 15 )) $(( (y0 - 400) * 15 ))"
stop_dnivo
desktop_stop

# A window larger than a small screen: the far edges win, negative values are stored.
desktop_start 320x120 || exit 1
launch "Interval=0" "MLeft=0" "MTop=0"
wait_state "$win" IsViewable 10
drag "$win" 5 5
read -r x y w h < <(geometry "$win")
check_eq "larger than the screen: right and bottom edges on the screen's" "$((x + w)) $((y + h))" "320 120"
# The place is saved right after the move the window manager reports: wait for the file.
negative_stored() { [ "$(stored MLeft) $(stored MTop)" = "$(( (320 - 423) * 15 )) $(( (120 - 158) * 15 ))" ]; }
wait_until 5 "the negative place is stored" negative_stored || true
check_eq "negative place stored" "$(stored MLeft) $(stored MTop)" "$(( (320 - 423) * 15 )) $(( (120 - 158) * 15 ))"

finish
