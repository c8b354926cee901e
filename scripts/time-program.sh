#!/usr/bin/env bash
# Times the program NorekDB beside `norek` on the data set of
# scripts/time-operators.sh (two relations `a` and `b` of N/2 random pairs
# each), with no person at the keyboard: the program runs on a display
# server of its own with the accessibility bus, and scripts/time_program.py
# drives it there with dogtail as a person would: it opens the database by
# argument, chooses `a` and `b` in the two operand dialogs and applies the
# composition.
#
#   scripts/time-program.sh [N] [BUILD]
#
# N defaults to 1000000; BUILD is the build folder holding both programs
# (default build/release, built here when a program is missing). The data
# set is made by scripts/time-operators.sh in build/timing/N<N> when it is
# not there yet.
#
# Prints, for `norek` and for the program, CPU seconds (user + system),
# peak resident memory (from /usr/bin/time -f '%U %S %M') and the peak of
# the anonymous (private) part of it, the memory the process allocates
# itself, without the pages of its shared libraries and fonts (sampled by
# scripts/anon_peak.py):
#   norek   start-up   norek with an empty store, reading no statement
#   norek   open       norek opening the database and ending
#   norek   compose    norek -e 'a * b' (open, compose, print)
#   program start-up   start without a database until the program is idle;
#                      memory at that point: the toolkit's fixed base
#   program open       start, open by argument, until the program is idle
#                      with the message of the open shown
#   program open arg   the same less the start-up: the open by argument
#                      (small beside the start-up, so it varies by a few
#                      hundredths of a second from run to run)
#   program open alone File > Open in a program started without a database,
#                      from the Return in the file dialog until the message
#                      of the open: the open's own work, without start-up
#   program choose a   choosing `a` until the list holds its rows
#   program compose    Apply until the result dialog's list holds its rows
#   program total      the whole run, peak memory of the whole run
# and the ratios the program is held to.
#
# The start-up run is the first GTK program on its display: a GTK program
# that probes the display's OpenGL visuals there leaves its answer on the
# display for the later ones, so only the first pays for loading an OpenGL
# driver.
set -euo pipefail
# A step that fails says which, rather than ending the figures silently.
trap 'echo "time-program.sh: line $LINENO failed" >&2' ERR
cd "$(dirname "$0")/.."
root=$PWD

n=${1:-1000000}
build=$(realpath -m "${2:-build/release}")
if [ ! -x "$build/app/NorekDB" ] || [ ! -x "$build/cli/norek" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" --target NorekDB norek -j2 >/dev/null
fi
program=$build/app/NorekDB
norek=$build/cli/norek

data=$root/build/timing/N$n
[ -f "$data/facts.ndb" ] || scripts/time-operators.sh "$n" "$norek" >/dev/null

scratch=$(mktemp -d)
started=()
cleanup() {
  for ((i = ${#started[@]} - 1; i >= 0; i--)); do
    kill "${started[i]}" 2>/dev/null || true
    wait "${started[i]}" 2>/dev/null || true
  done
  if [ -n "${DBUS_SESSION_BUS_PID:-}" ]; then kill "$DBUS_SESSION_BUS_PID" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
cp "$data/facts.ndb" "$scratch/facts.ndb"
cd "$scratch"

# Prints "cpu_s peak_kB" of "$@", its output thrown away.
measure() {
  /usr/bin/time -f '%U %S %M' -o time.txt "$@" >/dev/null
  awk '{ printf "%.2f %d\n", $1 + $2, $3 }' time.txt
}
# Prints the peak anonymous memory of "$@" in kB, its output thrown away.
anon() {
  PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 "$root/scripts/anon_peak.py" "$@"
}
line() {
  awk -v who="$1" -v what="$2" -v cpu="$3" -v rss="${4:-}" -v anon="${5:-}" 'BEGIN {
    printf "%-8s %-10s cpu %7.2f s", who, what, cpu
    if (rss != "") printf "  peak %8.1f MB", rss / 1024
    if (anon != "") printf "  anonymous %8.1f MB", anon / 1024
    printf "\n" }'
}

read -r bare_cpu bare_rss < <(measure "$norek" -q --log norek.log </dev/null)
bare_anon=$(anon "$norek" -q --log norek.log </dev/null)
line norek start-up "$bare_cpu" "$bare_rss" "$bare_anon"
read -r open_cpu open_rss < <(measure "$norek" -q --log norek.log facts.ndb)
open_anon=$(anon "$norek" -q --log norek.log facts.ndb)
line norek open "$open_cpu" "$open_rss" "$open_anon"
read -r compose_cpu compose_rss < <(measure "$norek" -q --log norek.log facts.ndb -e 'a * b')
compose_anon=$(anon "$norek" -q --log norek.log facts.ndb -e 'a * b')
line norek compose "$compose_cpu" "$compose_rss" "$compose_anon"
pairs_a=$("$norek" -q --log norek.log facts.ndb -e 'a' | wc -l)
pairs_b=$("$norek" -q --log norek.log facts.ndb -e 'b' | wc -l)
pairs_ab=$("$norek" -q --log norek.log facts.ndb -e 'a * b' | wc -l)

# The program's world: a display, a session bus, the accessibility bus and
# a window manager, none of the person's settings.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>display 2>/dev/null &
started+=($!)
for _ in $(seq 100); do
  [ -s display ] && break
  sleep 0.1
done
[ -s display ] || { echo "no display server" >&2; exit 1; }
export DISPLAY=":$(tr -d '\n' <display)"
export HOME=$scratch/home XDG_RUNTIME_DIR=$scratch/run XDG_CONFIG_HOME=$scratch/home/.config
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
eval "$(dbus-launch --sh-syntax 2>/dev/null)"
/usr/libexec/at-spi-bus-launcher --launch-immediately >bus.log 2>&1 &
started+=($!)
unset AT_SPI_BUS_ADDRESS
export GTK_MODULES=gail:atk-bridge NO_AT_BRIDGE=0 GTK_A11Y=atspi
sleep 1
openbox >wm.log 2>&1 &
started+=($!)

# Runs the program with arguments "$@" under /usr/bin/time (to
# program-time.txt) and time_program.py with the arguments in $steps (its
# output to program-steps.txt).
drive() {
  /usr/bin/time -f '%U %S %M' -o program-time.txt "$program" "$@" >program.out 2>&1 &
  timer=$!
  started+=("$timer")
  pid=
  for _ in $(seq 100); do
    pid=$(pgrep -P "$timer" || true)
    [ -n "$pid" ] && break
    sleep 0.05
  done
  [ -n "$pid" ] || { echo "the program did not start" >&2; exit 1; }
  # shellcheck disable=SC2086
  NOREK_PID=$pid PAIRS_A=$pairs_a PAIRS_B=$pairs_b PAIRS_AB=$pairs_ab \
    PYTHONPATH=$root/e2e PYTHONDONTWRITEBYTECODE=1 \
    /usr/bin/python3 "$root/scripts/time_program.py" $steps >program-steps.txt
  wait "$timer" || true
  unset 'started[-1]'
}

# The start-up and an open from the menu, then the whole run.
steps="open $scratch/facts.ndb" drive
read -r p_startup p_alone p_startup_rss p_startup_anon <program-steps.txt
steps= drive facts.ndb
# The last line: a line saying that a signal ended the program may stand first.
read -r total_cpu total_rss < <(tail -n 1 program-time.txt | awk '{ printf "%.2f %d\n", $1 + $2, $3 }')

read -r p_open p_choose p_compose total_anon <program-steps.txt
p_arg=$(awk -v o="$p_open" -v s="$p_startup" 'BEGIN { printf "%.2f", o - s }')
line program start-up "$p_startup" "$p_startup_rss" "$p_startup_anon"
line program open "$p_open"
line program "open arg" "$p_arg"
line program "open alone" "$p_alone"
line program "choose a" "$p_choose"
line program compose "$p_compose"
line program total "$total_cpu" "$total_rss" "$total_anon"
awk -v po="$p_open" -v pa="$p_alone" -v no="$open_cpu" -v pc="$p_compose" -v nc="$compose_cpu" \
  -v ch="$p_choose" -v pr="$total_rss" -v nr="$compose_rss" -v pg="$p_arg" \
  -v ps="$p_startup_rss" -v ns="$bare_rss" -v pan="$total_anon" -v nan="$compose_anon" 'BEGIN {
  printf "open    program/norek CPU    %5.2f  (start-up included)\n", po / no
  printf "open    by argument/norek    %5.2f  (at most 1.5; start-up taken off)\n", pg / no
  printf "open    alone/norek CPU      %5.2f  (at most 1.5)\n", pa / no
  printf "choose  program CPU          %5.2f s (at most 0.2)\n", ch
  printf "compose program/norek CPU    %5.2f  (at most 1.5)\n", pc / nc
  printf "peak    program/norek memory %5.2f  (at most 1.3)\n", pr / nr
  printf "peak    anonymous memory     %5.2f  (program/norek, without shared library pages)\n", pan / nan
  printf "peak    without start-up     %5.2f  (program and norek less their start-up peaks)\n",
    (pr - ps) / (nr - ns) }'
