#!/usr/bin/env bash
# dnivo.exe under Wine: when the shell starts anew (Explorer restarted, or started after the
# program at log-on), the tray icon comes back with today's number.
source "$(dirname "$0")/lib.sh"
need_programs
[ -f "$DNIVO_TOOLS/shell_restart.exe" ] || abort "no test helper shell_restart.exe: build it with scripts/windows"
start_desktop 1024x768
init_prefix
today=$(date +%-d)

settings Ukazhned=0
start_dnivo
check "the icon docks into the tray" wait_tray_icon 30
old=$(tray_icon) || abort "no tray icon"
wine "$DNIVO_TOOLS/shell_restart.exe" </dev/null
check_eq "the shell lost the icon and said it started anew" "$?" 0
# The icon docks again as a new window of Wine's tray.
_icon_back() { icon=$(tray_icon) && [ "$icon" != "$old" ] && [ "$(icon_difference "$icon" "$today")" = 0 ]; }
check "the icon comes back with today's number" wait_until 30 "the icon is docked again" _icon_back
check "the program still runs" alive
stop_dnivo
finish
