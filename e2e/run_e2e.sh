#!/usr/bin/env bash
# Runs one end-to-end test against the built program NorekDB, as a person
# would use it: on a display server of its own, with a D-Bus session and
# the accessibility (AT-SPI) bus of its own, the program started in a
# scratch folder that holds the help file and the sample database. The test
# file drives the program through the accessibility bus with dogtail.
# Everything started here is ended, and the scratch folder removed, on exit.
# A program that has ended by the end of the test must have exited with
# status 0; one still running then is ended without a verdict. When the
# test fails, what the program wrote to its output and its log is shown.
# A test may prepare the scratch folder before the program starts (see
# norek_e2e.main); the lines it prints then are the program's arguments.
#
# usage: run_e2e.sh PROGRAM HELP_FILE SAMPLE_DATABASE TEST_FILE
set -euo pipefail

program=$(realpath "$1")
help_file=$(realpath "$2")
sample=$(realpath "$3")
test_file=$(realpath "$4")
here=$(dirname "$(realpath "$0")")

scratch=$(mktemp -d)
started=()
cleanup() {
  local status=$?
  # Newest first: the program, the window manager, the accessibility bus,
  # the display; then the session bus.
  for ((i = ${#started[@]} - 1; i >= 0; i--)); do
    kill "${started[i]}" 2>/dev/null || true
    wait "${started[i]}" 2>/dev/null || true
  done
  if [ -n "${DBUS_SESSION_BUS_PID:-}" ]; then kill "$DBUS_SESSION_BUS_PID" 2>/dev/null || true; fi
  if [ "$status" -ne 0 ]; then
    for file in program.out norek_log.txt; do
      if [ -f "$scratch/$file" ]; then
        echo "--- the test ended with status $status; $file of the run:"
        cat "$scratch/$file"
      fi
    done
  fi
  rm -rf "$scratch"
  exit "$status"
}
trap cleanup EXIT

# A display server of its own; it writes the number it chose to a file.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
started+=($!)
for _ in $(seq 100); do
  [ -s "$scratch/display" ] && break
  sleep 0.1
done
[ -s "$scratch/display" ] || { echo "no display server"; exit 1; }
export DISPLAY=":$(tr -d '\n' <"$scratch/display")"

# A session bus of its own, and the accessibility bus that GTK programs
# register with; no desktop session settings are read from the person's home.
export HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/run" XDG_CONFIG_HOME="$scratch/home/.config"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
eval "$(dbus-launch --sh-syntax 2>/dev/null)"
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$scratch/bus.log" 2>&1 &
started+=($!)
unset AT_SPI_BUS_ADDRESS
export GTK_MODULES=gail:atk-bridge NO_AT_BRIDGE=0 GTK_A11Y=atspi
sleep 1

# A window manager, as on a desktop: it keeps dialogs above the window
# they belong to and gives the keyboard to the window that opens.
openbox >"$scratch/wm.log" 2>&1 &
started+=($!)

cp "$help_file" "$scratch/Norek.hlp"
cp "$sample" "$scratch/norek_sample.ndb"
(cd "$scratch" && NOREK_E2E_FOLDER="$scratch" PYTHONPATH="$here" PYTHONDONTWRITEBYTECODE=1 \
  /usr/bin/python3 "$test_file" --prepare) >"$scratch/program.args"
mapfile -t program_args <"$scratch/program.args"
(cd "$scratch" && exec "$program" "${program_args[@]}") >"$scratch/program.out" 2>&1 &
norek=$!
started+=("$norek")

status=0
NOREK_E2E_FOLDER="$scratch" NOREK_E2E_PID="$norek" PYTHONPATH="$here" PYTHONDONTWRITEBYTECODE=1 \
  /usr/bin/python3 -u -X faulthandler "$test_file" || status=$?

# The program has ended when its process is gone or not yet reaped.
state=$(ps -o stat= -p "$norek" || true)
if [ -z "$state" ] || [ "${state:0:1}" = Z ]; then
  unset 'started[-1]' # waited for here, so not ended by cleanup
  norek_status=0
  wait "$norek" || norek_status=$?
  if [ "$norek_status" -ne 0 ]; then
    echo "--- NorekDB ended with status $norek_status"
    status=1
  fi
fi
exit "$status"
