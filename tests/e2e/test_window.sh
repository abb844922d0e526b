#!/usr/bin/env bash
# The clock window of the real program: size, place, stacking, display modes, start hidden,
# auto-hide, Escape, and start-up over bad settings.
source "$(dirname "$0")/lib.sh"
desktop_start 1280x1024 || exit 1

# --- no settings: centred, 423 x 158, above others, out of the task bar
launch
check "window appears" wait_state "$win" IsViewable 10
read -r x y w h < <(geometry "$win")
check_eq "size with no settings" "$w x $h" "423 x 158"
check_eq "centred" "$x $y" "$(centred 6345 2370)"
state=$(net_wm_state "$win")
check "kept above" grep -q _NET_WM_STATE_ABOVE <<<"$state"
check "not in the task bar" grep -q _NET_WM_STATE_SKIP_TASKBAR <<<"$state"
check "not in the pager" grep -q _NET_WM_STATE_SKIP_PAGER <<<"$state"
check "no window manager frame" test "$(xprop -id "$win" _MOTIF_WM_HINTS | awk -F', ' '{print $3}')" = "0x0"
check_eq "only move and close allowed" "$(xprop -id "$win" _MOTIF_WM_HINTS | awk -F', ' '{print $2}')" "0x24"
hints=$(xprop -id "$win" WM_NORMAL_HINTS)
check "fixed size: minimum" grep -q 'minimum size: 423 by 158' <<<"$hints"
check "fixed size: maximum" grep -q 'maximum size: 423 by 158' <<<"$hints"
# A resize through the window manager (as Alt+right-drag asks for it) changes nothing.
xdotool windowsize "$win" 533 248; sleep 0.5
read -r _ _ w h < <(geometry "$win")
check_eq "the window manager cannot resize it" "$w x $h" "423 x 158"
# Another window opened over it and given the focus stays below it.
other_window 600x400+300+300
check "the other window has the focus" test "$(xdotool getactivewindow)" = "$OTHER"
stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | tr -d ',' | awk '{for (i = 5; i <= NF; i++) print $i}')
dnivo_at=$(grep -n -i "$(printf '0x%x' "$win")" <<<"$stacking" | cut -d: -f1)
other_at=$(grep -n -i "$(printf '0x%x' "$OTHER")" <<<"$stacking" | cut -d: -f1)
check "above another window that has the focus" test "${dnivo_at:-0}" -gt "${other_at:-99}"
kill "$OTHER_PID"; wait "$OTHER_PID" 2>/dev/null
stop_dnivo
check "nothing written to the settings" test ! -e "$SETTINGS"

# --- display modes
for mode in "0 184" "1 272" "2 423" "9 423"; do
  set -- $mode
  launch "ZobrM=$1"
  wait_state "$win" IsViewable 10
  read -r x y w h < <(geometry "$win")
  check_eq "ZobrM $1 width" "$w" "$2"
  check_eq "ZobrM $1 centred" "$x $y" "$(centred $(( $2 == 184 ? 2765 : $2 == 272 ? 4085 : 6345 )) 2370)"
  stop_dnivo
done

# --- Ukazhned 0 leaves it hidden, and the focus where it was; the program runs on
other_window 300x200+50+50
launch "Ukazhned=0"
sleep 1
check "Ukazhned 0: hidden" test "$(map_state "$win")" != IsViewable
check "Ukazhned 0: the focus stays with the other window" test "$(xdotool getactivewindow)" = "$OTHER"
check "Ukazhned 0: still running" alive
stop_dnivo
kill "$OTHER_PID"; wait "$OTHER_PID" 2>/dev/null

# --- a short delay hides it by itself
launch "Interval=1"
check "short delay: shown first" wait_state "$win" IsViewable 10
check "short delay: hides by itself" wait_state "$win" IsUnMapped 6
check "short delay: still running" alive
stop_dnivo

# --- the pointer moving over the window's three-pixel frame is not over its surface: under
# the hover trigger such moves do not restart the delay, and the window hides
launch "Interval=1"
wait_state "$win" IsViewable 10
read -r x y w h < <(geometry "$win")
step=0
_frame_move_then_hidden() {
  step=$(( (step + 1) % 100 ))
  xdotool mousemove $((x + 1)) $((y + 20 + step))
  [ "$(map_state "$win")" != IsViewable ]
}
check "moves over its frame let it hide" wait_until 5 "the window hides" _frame_move_then_hidden
stop_dnivo

# --- the window the user started takes the keyboard: Escape hides it with no click first
launch "Interval=0"
wait_state "$win" IsViewable 10
focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$win" ]; }
wait_until 3 "the clock window has the focus" focused
check "the started window has the focus" test "$(xdotool getwindowfocus)" = "$win"
xdotool key Escape
check "Escape hides it" wait_state "$win" IsUnMapped 5
check "Escape: still running" alive
stop_dnivo

# --- bad settings and an unusable file give a normal start and are left as they were
for content in "bad-texts" "binary"; do
  fresh_home
  if [ "$content" = bad-texts ]; then
    settings "MLeft=1e999" "MTop=NaN" "Jazyk=abc" "ZobrM=" "Interval=-5" "Ukazhned=x" "Ukazokno=1e999"
  else
    head -c 4096 /dev/urandom >"$SETTINGS"
  fi
  before=$(sha256sum "$SETTINGS")
  start_dnivo
  win=$(dnivo_window)
  check "$content: shown" wait_state "$win" IsViewable 10
  read -r x y w h < <(geometry "$win")
  check_eq "$content: normal size and place" "$x $y $w $h" "$(centred 6345 2370) 423 158"
  stop_dnivo
  check_eq "$content: file unchanged" "$(sha256sum "$SETTINGS")" "$before"
done

finish
