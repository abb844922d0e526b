#!/usr/bin/env bash
# The running program's cost beside a bare Qt window, on a private virtual desktop with a
# tray: the memory it holds itself, CPU time and wake-ups over a while, with the clock window
# shown and hidden. The figures that matter are the ratios.
#   bench/measure_running.sh [SECONDS]      (after scripts/build; default 10 s each)
# DNIVO names another build of the program to measure beside this one.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-10}
source "$root/bench/lib.sh"

# CPU time of all the process's threads in nanoseconds (the first field of schedstat), and
# their voluntary context switches: each one is a wake-up after a sleep. A thread that ended
# takes its counts with it.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{n += $1} END {printf "%d\n", n}'; }
switches() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ {n += $2} END {print n}'; }
rss() { awk '/^Rss:/ {print $2}' "/proc/$1/smaps_rollup"; }
# What the process alone holds: its private dirty pages (heap, stacks, relocated data),
# without the libraries' code and the fonts, which are read from files and shared.
private() { awk '/^Private_Dirty:/ {n += $2} END {print n}' "/proc/$1/smaps_rollup"; }

# measure NAME COMMAND...: private dirty memory and RSS (KiB), CPU (ms per second) and
# wake-ups per second over the period.
measure() {
  local name=$1; shift
  local start=$(date +%s%N)
  env "$@" >/dev/null 2>&1 &
  local pid=$!
  # A bare program with no window shown makes none at all.
  [[ $name == *"program, hidden" ]] || wait_until 10 "$name has a window" xdotool search --pid "$pid"
  local ready=$(( ($(date +%s%N) - start) / 1000000 ))
  sleep 1
  local c0=$(cpu_ns "$pid") s0=$(switches "$pid") t0=$(date +%s%N)
  sleep "$seconds"
  local c1=$(cpu_ns "$pid") s1=$(switches "$pid") t1=$(date +%s%N)
  local own=$(private "$pid") mem=$(rss "$pid")
  kill "$pid"; wait "$pid" 2>/dev/null
  printf '%-26s window after %5d ms  private dirty %6d KiB  RSS %7d KiB  CPU %6.2f ms/s  wake-ups %6.1f/s\n' \
    "$name" "$ready" "$own" "$mem" \
    "$(echo "($c1 - $c0) / ($t1 - $t0) * 1000" | bc -l)" "$(echo "($s1 - $s0) * 1000000000 / ($t1 - $t0)" | bc -l)"
}

printf '[Nastaveni]\nInterval=0\n' >"$HOME/.config/tesmar/dnivo.conf"
measure "dnivo, shown" "$root/build/dnivo"
[ -n "${DNIVO:-}" ] && measure "other dnivo, shown" "$DNIVO"
printf '[Nastaveni]\nUkazhned=0\n' >"$HOME/.config/tesmar/dnivo.conf"
measure "dnivo, hidden" "$root/build/dnivo"
measure "empty Qt window, shown" "$root/build/bench/minimal_qt"
measure "Qt window with text, shown" MINIMAL_TEXT=1 "$root/build/bench/minimal_qt"
measure "empty Qt program, hidden" MINIMAL_HIDDEN=1 "$root/build/bench/minimal_qt"
