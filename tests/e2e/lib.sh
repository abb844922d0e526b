# Helpers for end-to-end tests of the real program on a private virtual desktop.
# The caller sets DNIVO (the program) and sources this file; each test gets a fresh home.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/desktop.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../report.sh"

DNIVO_PID=""
WORK=$(mktemp -d "${TMPDIR:-/tmp}/dnivo-e2e.XXXXXX")
ASSETS=${ASSETS:-$(dirname "$DNIVO")/assets}

# However the test ends (finish, a failed precondition, a signal), what it started is
# stopped and its folder removed.
_e2e_exit() {
  local rc=$?
  trap - EXIT
  [ -n "${OTHER_PID:-}" ] && kill "$OTHER_PID" 2>/dev/null
  stop_dnivo
  desktop_stop
  # Whatever else the test left running in the background (hosts, panels, compositors).
  local job log
  for job in $(jobs -p); do kill "$job" 2>/dev/null; done
  wait 2>/dev/null
  # Other starts of the program (a second instance, another user's) wrote logs of their own.
  for log in "$WORK"/*.log; do [ "$log" = "$WORK/dnivo.log" ] || sanitizer_clean "$log"; done
  rm -rf "$WORK"
  report_end "$rc"
}
trap _e2e_exit EXIT

# A wait ends the test at once when the program died under it; see wait_until in desktop.sh.
wait_guard() { [ -z "$DNIVO_PID" ] || alive; }
wait_gone() {
  echo "the program ended; its output:" >&2
  tail -n 20 "$WORK/dnivo.log" >&2
  abort "the program ended unexpectedly"
}
# A window id is given (an empty one would make xwininfo and friends wait for a click).
_need_id() { [ -n "$1" ] || abort "${FUNCNAME[1]}: no window id"; }
# Whether the window has the keyboard; gets_focus waits for it, since the window manager
# hands the focus over some time after the map.
is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
gets_focus() { wait_until 5 "window $1 has the focus" is_active "$1"; }

# A fresh home: the settings file is $HOME/.config/tesmar/dnivo.conf.
fresh_home() {
  export HOME=$(mktemp -d "$WORK/home.XXXXXX")
  unset XDG_CONFIG_HOME
  export XDG_CONFIG_DIRS="$HOME/xdg"
  mkdir -p "$HOME/.config/tesmar" "$XDG_CONFIG_DIRS"
  SETTINGS="$HOME/.config/tesmar/dnivo.conf"
}

# settings KEY=TEXT ...: writes the [Nastaveni] section.
settings() {
  { echo "[Nastaveni]"; local kv; for kv in "$@"; do echo "$kv"; done; } >"$SETTINGS"
}

# The program runs under the Czech locale (Qt reads it from the environment); the tools
# around it stay in the C locale, which needs nothing generated.
# launch [KEY=TEXT ...]: a fresh home with these settings and the program started in it;
# sets win to its clock window.
launch() {
  fresh_home
  [ $# -eq 0 ] || settings "$@"
  start_dnivo
  win=$(dnivo_window)
}

start_dnivo() {
  # A warning names the calls that led to it.
  QT_MESSAGE_PATTERN='%{if-category}%{category}: %{endif}%{message}%{if-warning} [%{backtrace depth=14 separator=" < "}]%{endif}' \
    LC_ALL=${DNIVO_LOCALE:-cs_CZ.UTF-8} "$DNIVO" </dev/null >"$WORK/dnivo.log" 2>&1 &
  DNIVO_PID=$!
}

stop_dnivo() {
  [ -n "$DNIVO_PID" ] || return 0
  kill "$DNIVO_PID" 2>/dev/null
  wait "$DNIVO_PID" 2>/dev/null
  DNIVO_PID=""
  # Every start is read: the toolkit's internal errors point at a fault of ours.
  if grep -q 'internal error' "$WORK/dnivo.log" 2>/dev/null; then
    fail "no internal error on stderr: $(grep -m1 'internal error' "$WORK/dnivo.log")"
  fi
  sanitizer_clean "$WORK/dnivo.log"
}

# A sanitized build's reports (AddressSanitizer, LeakSanitizer, UndefinedBehaviorSanitizer)
# in a program's output fail the test.
sanitizer_clean() { # log file
  local report
  report=$(grep -m1 -E 'ERROR: [A-Za-z]+Sanitizer|runtime error:' "$1" 2>/dev/null) || return 0
  fail "no sanitizer report in $(basename "$1"): $report"
  cat "$1" >&2
}

alive() { kill -0 "$DNIVO_PID" 2>/dev/null; }

# The clock window's id, once it exists (mapped or not); the test ends without one.
dnivo_window() {
  local id=""
  _clock_window() {
    id=$(xdotool search --all --pid "$DNIVO_PID" --name '^Dnivo$' 2>/dev/null | head -n1)
    [ -n "$id" ]
  }
  wait_until 10 "the clock window exists" _clock_window || abort "no clock window"
  echo "$id"
}

map_state() { _need_id "$1"; xwininfo -id "$1" 2>/dev/null | sed -n 's/.*Map State: //p'; }

# wait_state ID STATE SECONDS
wait_state() {
  _need_id "$1"
  _state_is() { [ "$(map_state "$1")" = "$2" ]; }
  wait_until "$3" "window $1 is $2" _state_is "$1" "$2"
}

# wait_closed ID SECONDS: unmapped or destroyed
wait_closed() {
  _need_id "$1"
  _closed() { [ "$(map_state "$1")" != IsViewable ]; }
  wait_until "$2" "window $1 is closed" _closed "$1"
}

# "X Y W H" of a window on the screen.
geometry() {
  _need_id "$1"
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                           /^  Width/ {w=$NF} /^  Height/ {h=$NF} END {print x, y, w, h}'
}

# "X Y W H" of a window as the user sees it: with the window manager's frame.
frame_geometry() {
  local x y w h l r t b
  _need_id "$1"
  read -r x y w h < <(geometry "$1")
  read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  echo $((x - ${l:-0})) $((y - ${t:-0})) $((w + ${l:-0} + ${r:-0})) $((h + ${t:-0} + ${b:-0}))
}

net_wm_state() { _need_id "$1"; xprop -id "$1" _NET_WM_STATE; }

screen_size() { xdpyinfo | awk '/dimensions:/ {split($2, a, "x"); print a[1], a[2]}'; }

# Pixels of the centred place: half the screen minus half the window, in twips, then to
# pixels with halves to even.
centred() { # window width and height in twips
  read -r sw sh < <(screen_size)
  # printf's %.0f rounds exact halves to even
  awk -v sw="$sw" -v sh="$sh" -v w="$1" -v h="$2" \
    'BEGIN { printf "%.0f %.0f\n", (sw * 15 / 2 - w / 2) / 15, (sh * 15 / 2 - h / 2) / 15 }' 
}

# other_window GEOMETRY: another program's window, mapped and given the focus; sets
# OTHER (its window) and OTHER_PID.
other_window() {
  xmessage -geometry "$1" "another program" 2>/dev/null &
  OTHER_PID=$!
  OTHER=""
  _other_shown() {
    OTHER=$(xdotool search --onlyvisible --class xmessage 2>/dev/null | tail -n1)
    [ -n "$OTHER" ]
  }
  wait_until 5 "another program's window is shown" _other_shown || abort "no other window"
  xdotool windowactivate --sync "$OTHER" 2>/dev/null
}

# The program's tray icon window: docked (inside some tray host) and mapped.
tray_icon() {
  local id
  for id in $(xwininfo -root -tree | awk '/"dnivo": \("dnivo" "dnivo"\)/ {print $1}'); do
    [ "$(map_state "$id")" = IsViewable ] && { echo "$id"; return 0; }
  done
  return 1
}

wait_tray_icon() { wait_until "$1" "the tray icon is docked" tray_icon; } # seconds

# The 31 day icons drawn at a size, as the program draws them: a strip of SIZE x SIZE icons.
day_design() { # size: prints the strip's file
  local file="$WORK/days$1.png"
  [ -f "$file" ] || "${ASSETGEN:-$(dirname "$DNIVO")/dnivo_assetgen}" --days "$1" "$file" || return 1
  echo "$file"
}

# Differing pixels between the docked icon and the drawn icon of a day (1..31): the design
# for the icon window's size (its shorter side), in its middle.
icon_difference() { # icon window, day
  local w h design strip
  _need_id "$1"
  read -r _ _ w h < <(geometry "$1")
  design=$(icon_design "$1")
  strip=$(day_design "$design") || { echo "no design for $design px"; return; }
  import -window "$1" "$WORK/icon.png"
  convert "$WORK/icon.png" -crop "${design}x${design}+$(( (w - design) / 2 ))+$(( (h - design) / 2 ))" +repage "$WORK/icon.png"
  convert "$strip" -crop "${design}x${design}+$(( ($2 - 1) * design ))+0" +repage "$WORK/expected.png"
  compare -metric AE "$WORK/icon.png" "$WORK/expected.png" null: 2>&1
}

# The side of the design the icon window shows: its shorter side.
icon_design() {
  local w h
  _need_id "$1"
  read -r _ _ w h < <(geometry "$1")
  echo $(( w < h ? w : h ))
}

# Moves the pointer to the middle of a window.
point_at() {
  local x y w h
  _need_id "$1"
  read -r x y w h < <(geometry "$1")
  xdotool mousemove $((x + w / 2)) $((y + h / 2))
}

# The program's pop-up menu, if one is mapped: a top-level window that the window manager
# does not manage.
popup_menu() {
  local id info
  for id in $(xdotool search --all --pid "$DNIVO_PID" 2>/dev/null); do
    info=$(xwininfo -id "$id" 2>/dev/null)
    grep -q 'Map State: IsViewable' <<<"$info" && grep -q 'Override Redirect State: yes' <<<"$info" &&
      { echo "$id"; return 0; }
  done
  return 1
}

# The end of a test: the exit trap stops everything and gives the result.
finish() { exit 0; }
