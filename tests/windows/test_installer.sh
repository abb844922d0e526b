#!/usr/bin/env bash
# The Windows setup, under Wine in a Wine prefix of its own: run silently it installs
# dnivo.exe under Program Files, a Start-menu entry, an entry in Add/Remove programs and the
# start with Windows (the Run value DNIVO, as the program writes it); the uninstaller, run
# silently, closes a running Dnivo and removes them all, and leaves the user's settings. Run
# again over a running Dnivo, the setup closes it and replaces it. Also: the program imports the
# system's DLLs alone and carries its version and manifest, and the portable archive holds it.
# Usage: test_installer.sh (builds the setup with scripts/package-windows first).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out="$root/build-windows"
"$root/scripts/package-windows" >/dev/null
version=$(sed -n 's/^project(dnivo VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
setup="$out/dnivo-$version-setup.exe"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Only the system's own DLLs: no mingw runtime to ship beside the program.
imports=$(x86_64-w64-mingw32-objdump -p "$out/dnivo.exe" | sed -n 's/^\s*DLL Name: //p')
[ -n "$imports" ] || fail "dnivo.exe lists no imports"
while read -r dll; do
  case "${dll,,}" in
    kernel32.dll | user32.dll | gdi32.dll | shell32.dll | advapi32.dll | comctl32.dll | ole32.dll | oleaut32.dll | \
      msvcrt.dll | uxtheme.dll | dwmapi.dll | shcore.dll | msimg32.dll | oleacc.dll | api-ms-win-*.dll) ;;
    *) fail "dnivo.exe imports $dll, which is not the system's" ;;
  esac
done <<<"$imports"

# Its resources: the version (the project's) and the manifest (each monitor's density).
python3 - "$out/dnivo.exe" "$version" <<'PY' || fail "dnivo.exe lacks its version or its manifest"
import sys
exe = open(sys.argv[1], "rb").read()
utf16 = lambda text: (text + "\0").encode("utf-16-le")
sys.exit(not (utf16("FileVersion") in exe and utf16(sys.argv[2]) in exe and b"PerMonitorV2" in exe))
PY

# The portable archive: the program and its licence in a folder of their own.
unzip -Z1 "$out/dnivo-$version-win64.zip" | sort | tr '\n' ' ' | grep -qx 'Dnivo/ Dnivo/LICENSE.txt Dnivo/dnivo.exe ' ||
  fail "the zip holds $(unzip -Z1 "$out/dnivo-$version-win64.zip" | tr '\n' ' ')"

wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
WINEPREFIX=$(mktemp -d)
# The program runs on a virtual display while the uninstaller closes it.
source "$root/scripts/lib/desktop.sh"
unset WAYLAND_DISPLAY
program_pid=""
cleanup() {
  "$wineserver" -k 2>/dev/null || true
  [ -z "$program_pid" ] || wait "$program_pid" 2>/dev/null || true
  rm -rf "$WINEPREFIX"
  desktop_stop
}
trap cleanup EXIT
desktop_start 1024x768

# reg_has KEY [VALUE]: whether the key (or its value) exists.
reg_has() {
  if [ $# -eq 2 ]; then
    "$wine" reg query "$1" /v "$2" </dev/null >/dev/null 2>&1
  else
    "$wine" reg query "$1" </dev/null >/dev/null 2>&1
  fi
}
reg_value() {
  "$wine" reg query "$1" /v "$2" </dev/null 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}

program="$WINEPREFIX/drive_c/Program Files/Dnivo"
link="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Dnivo.lnk"
uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Dnivo'
run='HKLM\Software\Microsoft\Windows\CurrentVersion\Run'
settings='HKCU\Software\tesmar\dnivo\Nastaveni'

"$wine" wineboot --init </dev/null >/dev/null 2>&1
# The setup and, later, the uninstaller's copy of itself end before the prefix goes idle.
"$wine" "$setup" /S </dev/null >/dev/null 2>&1 || fail "the setup ended with $?"
"$wineserver" -w

[ -f "$program/dnivo.exe" ] || fail "no dnivo.exe under Program Files"
cmp -s "$program/dnivo.exe" "$out/dist/dnivo.exe" || fail "the installed dnivo.exe differs from the build's"
[ -f "$program/uninstall.exe" ] || fail "no uninstaller"
[ -f "$link" ] || fail "no Start-menu entry"
[ "$(reg_value "$uninstall" DisplayName)" = Dnivo ] || fail "no entry in Add/Remove programs"
[ "$(reg_value "$uninstall" DisplayVersion)" = "$version" ] || fail "Add/Remove programs shows another version"
[ "$(reg_value "$uninstall" UninstallString)" = '"C:\Program Files\Dnivo\uninstall.exe"' ] ||
  fail "the uninstall command is $(reg_value "$uninstall" UninstallString)"
[ "$(reg_value "$run" DNIVO)" = '"C:\Program Files\Dnivo\dnivo.exe"' ] ||
  fail "the Run value DNIVO is '$(reg_value "$run" DNIVO)'"

# start_installed: the installed program runs and shows its clock window.
start_installed() {
  "$wine" 'C:\Program Files\Dnivo\dnivo.exe' </dev/null >/dev/null 2>&1 &
  program_pid=$!
  wait_until 60 "the installed Dnivo shows its clock window" xdotool search --onlyvisible --name '^Dnivo$' ||
    fail "the installed dnivo.exe shows no clock window"
}
program_running() { kill -0 "$program_pid" 2>/dev/null && [ "$(ps -o stat= -p "$program_pid")" != Z ]; }
# wait_ended WHO: the running program ends, asked to close by the setup or the uninstaller.
wait_ended() {
  wait_until 60 "Dnivo ends" eval '! program_running' || fail "Dnivo still runs after the $1"
  wait "$program_pid" || true
  program_pid=""
}

# Windows keeps a running program's file: a setup run again (an update) first asks Dnivo to
# close, and replaces the file.
start_installed
"$wine" "$setup" /S </dev/null >/dev/null 2>&1 || fail "the setup run again ended with $?"
wait_ended "setup run again"
"$wineserver" -w
cmp -s "$program/dnivo.exe" "$out/dist/dnivo.exe" || fail "the setup run again left another dnivo.exe"
start_installed

# Another program's start with Windows, and what a user's Dnivo saved.
"$wine" reg add "$run" /v Other /t REG_SZ /d 'C:\other.exe' /f </dev/null >/dev/null 2>&1
"$wine" reg add "$settings" /v Jazyk /t REG_SZ /d 1 /f </dev/null >/dev/null 2>&1

# The uninstaller too asks Dnivo to close first.
"$wine" 'C:\Program Files\Dnivo\uninstall.exe' /S </dev/null >/dev/null 2>&1 || fail "the uninstaller ended with $?"
wait_ended uninstaller
"$wineserver" -w

[ ! -e "$program" ] || fail "the program's folder stays: $(ls "$program")"
[ ! -e "$link" ] || fail "the Start-menu entry stays"
! reg_has "$uninstall" || fail "the entry in Add/Remove programs stays"
! reg_has "$run" DNIVO || fail "the Run value DNIVO stays"
reg_has "$run" Other || fail "another program's Run value went too"
[ "$(reg_value "$settings" Jazyk)" = 1 ] || fail "the user's settings went"
echo "installer: ok"
