#!/usr/bin/env bash
# Registration for start with the desktop session: the real program, started from ordinary
# and hostile folders, leaves a desktop entry in a temporary XDG autostart folder, which is
# validated and launched the way a desktop session launches it.
source "$(dirname "$0")/lib.sh"
desktop_start 800x600 || exit 1
fresh_home
autostart="$XDG_CONFIG_DIRS/autostart"
mkdir -p "$autostart"
entry="$autostart/DNIVO.desktop"

# run_from FOLDER: copies the program there, starts it, waits for its window, ends it.
run_from() {
  mkdir -p "$1"
  cp "$DNIVO" "$1/dnivo"
  DNIVO="$1/dnivo" start_dnivo
  wait_state "$(dnivo_window)" IsViewable 10
  stop_dnivo
}

# launches_exactly FOLDER: the entry, launched by GLib, runs FOLDER/dnivo and nothing else.
launches_exactly() {
  local mark="$WORK/launched"
  rm -f "$mark"
  printf '#!/bin/sh\nprintf "%%s" "$0" > "%s"\n' "$mark" >"$1/dnivo"
  chmod +x "$1/dnivo"
  gio launch "$entry" >/dev/null 2>&1
  wait_until 5 "the launched entry leaves its mark" test -s "$mark"
  [ "$(cat "$mark" 2>/dev/null)" = "$1/dnivo" ]
}

plain="$WORK/apps/Dnivo"
run_from "$plain"
check "an entry is written" test -f "$entry"
check "desktop-file-validate accepts it" desktop-file-validate "$entry"
check "it names the program" grep -q '^Exec=' "$entry"
check "the session launches exactly the program" launches_exactly "$plain"

hostile="$WORK/my apps/it's \"q\" \$HOME \`id\` ;&|/Kalendář"
run_from "$hostile"
check "a second start from another folder overwrites it" launches_exactly "$hostile"
check "still valid" desktop-file-validate "$entry"
check "one entry" test "$(ls "$autostart")" = "DNIVO.desktop"

# Folders no session starter could start the program from ("%": GLib; "\": systemd's
# generator), or whose name the system's encoding cannot carry: the good entry stays.
good=$(sha256sum "$entry")
for folder in "$WORK/100%" "$WORK/a\\b" "$WORK/$(printf 'bad\xff')"; do
  run_from "$folder"
  check_eq "started from '$folder': the entry is left as it was" "$(sha256sum "$entry")" "$good"
done

# An XDG folder without its autostart folder yet: the program makes it.
rm -rf "$autostart"
run_from "$plain"
check "a missing autostart folder is made and the entry written" launches_exactly "$plain"

# A folder the program may not write: nothing written, the program runs normally.
rm -f "$entry"
chmod 555 "$autostart"
mkdir -p "$WORK/bin" && cp "$DNIVO" "$WORK/bin/dnivo"
if [ "$(id -u)" -eq 0 ]; then
  # root ignores permission bits: run without the capabilities that override them.
  cat >"$WORK/bin/unprivileged" <<SH
#!/bin/sh
exec setpriv --inh-caps=-dac_override,-dac_read_search --bounding-set=-dac_override,-dac_read_search "$WORK/bin/dnivo"
SH
  chmod +x "$WORK/bin/unprivileged"
  DNIVO="$WORK/bin/unprivileged" start_dnivo
else
  DNIVO="$WORK/bin/dnivo" start_dnivo
fi
win=$(dnivo_window)
check "unwritable folder: the program runs normally" wait_state "$win" IsViewable 10
sleep 0.5
check "unwritable folder: nothing written" test -z "$(ls -A "$autostart")"
stop_dnivo
chmod 755 "$autostart"

finish
