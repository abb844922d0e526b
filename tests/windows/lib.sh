# Helpers for end-to-end tests of dnivo.exe under Wine on a private virtual desktop: Xvfb,
# openbox and tint2 as the tray (Wine docks its tray icons by XEmbed, and tint2 gives them
# their clicks), a Wine prefix of the test's own in its folder, the Czech locale.
# The caller sets DNIVO_EXE (build-windows/dnivo.exe) and DNIVO_TOOLS (the folder of the
# test helpers, post_tray.exe and wine_probe.exe) and sources this file.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/desktop.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../report.sh"

DNIVO_PID=""
WORK=$(mktemp -d "${TMPDIR:-/tmp}/dnivo-wine.XXXXXX")
# Debian's wine64 has its loader in /usr/lib/wine; the wine package adds wrappers in /usr/bin.
WINE=$(command -v wine64 || echo /usr/lib/wine/wine64)
WINESERVER=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
export WINEPREFIX="$WORK/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The program runs under the Czech locale; the tools around it stay in the C locale.
export LANG=C LC_ALL=C
DNIVO_LOCALE=cs_CZ.UTF-8

# However the test ends, what it started is stopped, the prefix's wineserver ended and the
# folder removed.
_wine_exit() {
  local rc=$?
  trap - EXIT
  [ -n "${OTHER_PID:-}" ] && kill "$OTHER_PID" 2>/dev/null
  [ -n "$DNIVO_PID" ] && kill "$DNIVO_PID" 2>/dev/null
  DNIVO_PID=""
  # The wineserver writes the registry as it ends: wait for it before the folder goes.
  if [ -d "$WINEPREFIX" ]; then
    "$WINESERVER" -k 2>/dev/null
    timeout 20 "$WINESERVER" -w 2>/dev/null
  fi
  desktop_stop
  local job
  for job in $(jobs -p); do kill "$job" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$WORK"
  report_end "$rc"
}
trap _wine_exit EXIT
# A wait ends the test at once when the program died under it (see wait_until).
wait_guard() { [ -z "$DNIVO_PID" ] || alive; }
wait_gone() {
  echo "the program ended; its output:" >&2
  tail -n 20 "$WORK/dnivo.log" >&2
  abort "the program ended unexpectedly"
}
_need_id() { [ -n "$1" ] || abort "${FUNCNAME[1]}: no window id"; }

# The program and the helpers must have been built; a missing one is a failure, not a skip.
need_programs() {
  [ -f "${DNIVO_EXE:-}" ] || abort "no Windows program at '${DNIVO_EXE:-}': build it with scripts/windows"
  local tool
  for tool in post_tray wine_probe; do
    [ -f "${DNIVO_TOOLS:-}/$tool.exe" ] ||
      abort "no test helper $tool.exe in '${DNIVO_TOOLS:-}': build it with scripts/windows"
  done
  [ -x "$WINE" ] || abort "no wine64: scripts/deps installs it"
}

# The desktop: Xvfb, openbox, tint2 with a tray of 20-px icons at the top of the screen.
start_desktop() { # [WIDTHxHEIGHT]
  desktop_start "${1:-1024x768}" || abort "no desktop"
  tint2 -c "$(dirname "${BASH_SOURCE[0]}")/tint2rc" >"$WORK/tint2.log" 2>&1 &
  DESKTOP_PIDS+=($!)
  wait_until 20 "tint2's tray holds the selection" _tray_owned || abort "tint2's tray did not start"
}

# wine ARGS...: a Windows program of the prefix, under the Czech locale.
wine() { LANG=$DNIVO_LOCALE LC_ALL=$DNIVO_LOCALE "$WINE" "$@"; }

# A fresh prefix. The wineserver stays up for the whole test (it would end 3 s after the
# last program and take 2-3 s to start again for every registry query).
init_prefix() {
  mkdir -p "$WINEPREFIX"
  "$WINESERVER" -p || abort "wineserver did not start"
  wine wineboot --init </dev/null >"$WORK/wineboot.log" 2>&1 || {
    cat "$WORK/wineboot.log" >&2
    abort "wineboot --init failed"
  }
}

# The settings of the program: HKCU\Software\tesmar\dnivo\Nastaveni, one REG_SZ value a key.
SETTINGS_KEY='HKCU\Software\tesmar\dnivo\Nastaveni'
RUN_KEY='HKLM\Software\Microsoft\Windows\CurrentVersion\Run'
# settings KEY=TEXT ...: these values written before the program starts.
settings() {
  local kv
  for kv in "$@"; do
    wine reg add "$SETTINGS_KEY" /v "${kv%%=*}" /t REG_SZ /d "${kv#*=}" /f </dev/null >/dev/null 2>&1 ||
      abort "reg add $kv failed"
  done
}
clear_settings() { wine reg delete "$SETTINGS_KEY" /f </dev/null >/dev/null 2>&1; true; }
# The stored settings as KEY=TEXT lines, sorted; nothing when the key is absent.
stored_settings() {
  wine reg query "$SETTINGS_KEY" </dev/null 2>/dev/null | tr -d '\r' |
    awk '$2 == "REG_SZ" { v = $0; sub(/^ *[^ ]+ +REG_SZ( +|$)/, "", v); print $1 "=" v }' | sort
}
# reg_value KEY NAME: the text of one REG_SZ value.
reg_value() {
  wine reg query "$1" /v "$2" </dev/null 2>/dev/null | tr -d '\r' |
    awk -v n="$2" '$1 == n && $2 == "REG_SZ" { v = $0; sub(/^ *[^ ]+ +REG_SZ( +|$)/, "", v); print v }'
}

# The Windows path of a file of the Linux file system, as the program sees it.
windows_path() { wine winepath -w "$1" </dev/null 2>/dev/null | tr -d '\r'; }

start_dnivo() { # the program's own process is DNIVO_PID
  LANG=$DNIVO_LOCALE LC_ALL=$DNIVO_LOCALE "$WINE" "$DNIVO_EXE" </dev/null >"$WORK/dnivo.log" 2>&1 &
  DNIVO_PID=$!
}

alive() { [ -n "$DNIVO_PID" ] && kill -0 "$DNIVO_PID" 2>/dev/null && ! _zombie "$DNIVO_PID"; }
_zombie() { [ "$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null)" = Z ]; }

# The live processes running the program in this test's prefix (a killed Wine process stays
# defunct for a while, and other tests' prefixes are none of ours).
dnivo_processes() {
  local file pid name
  name=$(basename "$DNIVO_EXE")
  for file in $(grep -lzxF "WINEPREFIX=$WINEPREFIX" /proc/[0-9]*/environ 2>/dev/null); do
    pid=${file#/proc/}
    pid=${pid%/environ}
    _zombie "$pid" && continue
    tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline" | grep -qiF "$name" && echo "$pid"
  done
}

# Ends the program however it stands (the test's last resort; the program's own end is "Konec").
stop_dnivo() {
  [ -n "$DNIVO_PID" ] || return 0
  kill "$DNIVO_PID" 2>/dev/null
  wait "$DNIVO_PID" 2>/dev/null
  DNIVO_PID=""
}

# Helpers cross-built with the program, run in the prefix. Every Windows program here runs
# under the program's locale: Wine writes a program's locale into the user's settings of the
# prefix as it starts (short date format, decimal separator), and the program reads them. Wine
# reads arguments in the character set of a locale that needs generating, so texts go to the
# helpers as hexadecimal UTF-8.
probe() { wine "$DNIVO_TOOLS/wine_probe.exe" "$@" </dev/null 2>/dev/null; }
post_tray() { wine "$DNIVO_TOOLS/post_tray.exe" "$1" </dev/null; } # mouse message
hex() { printf %s "$1" | od -An -tx1 | tr -d ' \n'; }
# window_texts CLASS TITLE: the texts of the window's controls, one "class<TAB>text" a line.
window_texts() { probe texts "$(hex "$1")" "$(hex "$2")"; }
# The class of Windows' foreground window (empty when there is none).
foreground_class() { probe foreground | cut -f1; }

# Differing pixels between the docked icon and the program's own icon resource DAY<day>
# drawn at the small-icon size (16 px), which Wine's tray draws in the middle of its window.
icon_difference() { # icon window, day
  local w h
  _need_id "$1"
  read -r _ _ w h < <(geometry "$1")
  probe icon "$(windows_path "$DNIVO_EXE")" "DAY$2" 16 "$(windows_path "$WORK/expected.bmp")" >/dev/null ||
    { echo "no icon DAY$2"; return; }
  import -window "$1" "$WORK/icon.png"
  convert "$WORK/icon.png" -crop "16x16+$(( (w - 16) / 2 ))+$(( (h - 16) / 2 ))" +repage "$WORK/icon.png"
  compare -metric AE "$WORK/icon.png" "$WORK/expected.bmp" null: 2>&1
}

# X windows by name: Wine names a window's X window by the window's text.
named_windows() { xdotool search --all --name "$1" 2>/dev/null; }
clock_window() { named_windows '^Dnivo$' | head -n1; }

map_state() { _need_id "$1"; xwininfo -id "$1" 2>/dev/null | sed -n 's/.*Map State: //p'; }
viewable() { [ "$(map_state "$1")" = IsViewable ]; }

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

# A window shown: its id once a viewable window of that name exists.
# wait_window PATTERN SECONDS: prints the id
wait_window() {
  local id=""
  _shown() {
    for id in $(named_windows "$1"); do viewable "$id" && return 0; done
    return 1
  }
  wait_until "$2" "a window named '$1' is shown" _shown "$1" || return 1
  echo "$id"
}

# The program's pop-up menu, if one is shown: an override-redirect top-level window of the
# program (Wine's X windows are of the class of the program's file) without a name.
popup_menu() {
  local id info class
  class=$(basename "$DNIVO_EXE" | tr '[:upper:]' '[:lower:]')
  for id in $(xdotool search --all --onlyvisible --class "^${class//./\\.}\$" 2>/dev/null); do
    info=$(xwininfo -id "$id" 2>/dev/null) || continue
    grep -q 'Override Redirect State: yes' <<<"$info" && grep -q '^xwininfo: Window id: 0x[0-9a-f]* (has no name)$' <<<"$info" &&
      { echo "$id"; return 0; }
  done
  return 1
}

# "X Y W H" of a window on the screen.
geometry() {
  _need_id "$1"
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                           /^  Width/ {w=$NF} /^  Height/ {h=$NF} END {print x, y, w, h}'
}

override_redirect() { _need_id "$1"; xwininfo -id "$1" | grep -q 'Override Redirect State: yes'; }
# Above all other windows: kept above by the window manager, or (shown without activation)
# an override-redirect window, which X stacks over every managed one.
topmost() {
  override_redirect "$1" || xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE
}

# The program's tray icon: an X window docked into tint2's tray, Wine's stand-in for the
# icon. tint2 reparents each icon into a window of its own in its panel; both are mapped once
# the icon is shown.
tray_icon() {
  local panel id inner
  for panel in $(xdotool search --class tint2 2>/dev/null); do
    for id in $(xwininfo -children -id "$panel" 2>/dev/null | awk '/^     0x/ {print $1}'); do
      viewable "$id" || continue
      inner=$(xwininfo -children -id "$id" 2>/dev/null | awk '/^     0x/ {print $1; exit}')
      [ -n "$inner" ] && viewable "$inner" && { echo "$id"; return 0; }
    done
  done
  return 1
}
wait_tray_icon() { wait_until "$1" "the tray icon is docked" tray_icon; } # seconds
# The icon is looked up afresh at each use: Wine docks a new window whenever the program adds
# its icon again (as it does when the tray comes up after it).
# icon_shows DAY: the docked icon shows the program's icon of that day.
icon_shows() { local icon; icon=$(tray_icon) && [ "$(icon_difference "$icon" "$1")" = 0 ]; }
# click_icon BUTTON: a click on the docked icon.
click_icon() {
  wait_tray_icon 10 || return 1
  point_at "$(tray_icon)"
  xdotool click "$1"
}

# Moves the pointer to the middle of a window.
point_at() {
  local x y w h
  _need_id "$1"
  read -r x y w h < <(geometry "$1")
  xdotool mousemove $((x + w / 2)) $((y + h / 2))
}

# The user's work: a Windows program (Wine's notepad) in front, with the keyboard; sets OTHER
# (its X window) and OTHER_PID.
other_program() {
  LANG=$DNIVO_LOCALE LC_ALL=$DNIVO_LOCALE "$WINE" notepad </dev/null >/dev/null 2>&1 &
  OTHER_PID=$!
  OTHER=""
  _other_shown() {
    OTHER=$(xdotool search --onlyvisible --class '^notepad\.exe$' 2>/dev/null | head -n1)
    [ -n "$OTHER" ]
  }
  wait_until 20 "notepad's window is shown" _other_shown || abort "no notepad"
  xdotool windowactivate --sync "$OTHER" 2>/dev/null
  _other_in_front() { [ "$(foreground_class)" = Notepad ]; }
  wait_until 10 "notepad is in front" _other_in_front || abort "notepad is not in front"
}

# menu_keys KEY...: once the program's menu is open, these keys typed into it. Wine passes
# keys on to a menu only from an X window of the program that has the keyboard, and a
# program in the tray has none: the menu takes it, as a user's click on it would give it.
menu_keys() {
  local menu
  wait_until 10 "the menu is open" popup_menu || return 1
  menu=$(popup_menu)
  xdotool windowfocus "$menu" && xdotool key "$@"
}

# The end of a test: the exit trap stops everything and gives the result.
finish() { exit 0; }
