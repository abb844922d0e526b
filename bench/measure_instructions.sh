#!/usr/bin/env bash
# Instructions the shown clock window executes in a stretch of time, beside xclock's analog
# face and a bare Qt window with a line of text, counted by callgrind on a private virtual
# desktop with a tray. Start-up is not counted: counting starts five seconds after the window shows.
#   bench/measure_instructions.sh [SECONDS]      (after scripts/build; default 10 s)
# DNIVO names another build of the program to measure beside this one; KEEP names a folder
# for callgrind's files (read them with callgrind_annotate).
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-10}
source "$root/bench/lib.sh"

# count NAME [VARIABLE=VALUE...] COMMAND...: instructions executed over the stretch.
count() {
  local name=$1 vars=()
  shift
  while [[ $1 == *=* ]]; do vars+=("$1"); shift; done
  local out="$work/${name// /_}"
  env "${vars[@]}" valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$out" --vgdb=yes \
    "$@" >/dev/null 2>&1 &
  local pid=$!
  # The command runs under valgrind, slowly.
  wait_until 60 "$name has a window" xdotool search --onlyvisible --pid "$pid" || { kill "$pid"; return 1; }
  # Its first paint (fonts loaded, glyphs rendered) is start-up still.
  sleep 5
  callgrind_control -i on "$pid" >/dev/null 2>&1
  sleep "$seconds"
  callgrind_control -d "$pid" >/dev/null 2>&1
  kill "$pid"; wait "$pid" 2>/dev/null
  local n
  n=$(sed -n 's/^\(summary\|totals\): *\([0-9]*\).*/\2/p' "$out".* 2>/dev/null | head -n1)
  printf '%-34s %8.2f M instructions in %s s\n' "$name" "$(echo "${n:-0} / 1000000" | bc -l)" "$seconds"
}

# Shown at start and kept up.
printf '[Nastaveni]\nInterval=0\n' >"$HOME/.config/tesmar/dnivo.conf"
count "dnivo, shown" "$root/build/dnivo"
[ -n "${DNIVO:-}" ] && count "other dnivo, shown" "$DNIVO"
count "xclock -analog" xclock -analog
count "xclock -analog -update 1" xclock -analog -update 1
count "Qt window with text, shown" MINIMAL_TEXT=1 "$root/build/bench/minimal_qt"
[ -n "${KEEP:-}" ] && cp "$work"/*.1 "$KEEP"/ 2>/dev/null
