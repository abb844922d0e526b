#!/usr/bin/env bash
# The running program's cost beside an empty Qt window, on a private virtual desktop with a
# tray: resident memory, CPU time and wakeups over a while, with the clock window shown and
# hidden. The figures that matter are the ratios.
#   bench/measure_running.sh [SECONDS]      (after scripts/build; default 10 s each)
# DNIVO names another build of the program to measure beside this one.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-10}
source "$root/scripts/lib/desktop.sh"
desktop_start 1280x1024 >/dev/null || exit 1
desktop_start_tray >/dev/null || true
work=$(mktemp -d)
export HOME="$work" XDG_CONFIG_DIRS="$work/xdg"
mkdir -p "$HOME/.config/tesmar"

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
switches() { awk '/ctxt_switches/ {n += $2} END {print n}' "/proc/$1/status"; }
rss() { awk '/VmRSS/ {print $2}' "/proc/$1/status"; }
# What the process itself has written: its private dirty pages (heap, stacks, relocated
# data), without the libraries' code and the fonts, which are read from files and shared.
private() { awk '/^Private_Dirty:/ {n += $2} END {print n}' "/proc/$1/smaps_rollup"; }

# measure NAME COMMAND...: prints RSS (KiB), CPU (ms) and wakeups per second over the period.
measure() {
  local name=$1; shift
  local start=$(date +%s%N)
  env "$@" >/dev/null 2>&1 &
  local pid=$!
  for _ in $(seq 100); do xdotool search --pid "$pid" >/dev/null 2>&1 && break; sleep 0.05; done
  local ready=$(( ($(date +%s%N) - start) / 1000000 ))
  sleep 1
  local t0=$(ticks "$pid") s0=$(switches "$pid")
  sleep "$seconds"
  local t1=$(ticks "$pid") s1=$(switches "$pid") mem=$(rss "$pid") own=$(private "$pid")
  kill "$pid"; wait "$pid" 2>/dev/null
  local hz=$(getconf CLK_TCK)
  printf '%-26s window after %5d ms  RSS %7d KiB  written %6d KiB  CPU %6d ms  wakeups %6.1f/s\n' "$name" "$ready" \
    "$mem" "$own" \
    $(( (t1 - t0) * 1000 / hz )) "$(echo "($s1 - $s0) / $seconds" | bc -l)"
}

printf '[Nastaveni]\nInterval=0\n' >"$HOME/.config/tesmar/dnivo.conf"
measure "dnivo, shown" "$root/build/dnivo"
[ -n "${DNIVO:-}" ] && measure "other dnivo, shown" "$DNIVO"
printf '[Nastaveni]\nUkazhned=0\n' >"$HOME/.config/tesmar/dnivo.conf"
measure "dnivo, hidden" "$root/build/dnivo"
measure "empty Qt window, shown" "$root/build/bench/minimal_qt"
measure "Qt window with text, shown" MINIMAL_TEXT=1 "$root/build/bench/minimal_qt"
measure "empty Qt program, hidden" MINIMAL_HIDDEN=1 "$root/build/bench/minimal_qt"
rm -rf "$work"
