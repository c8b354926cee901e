#!/usr/bin/env bash
# Builds NorekDB (optimised, with debug information) and starts it in its own
# working folder, build/release/run, which holds the help file "Norek.hlp"
# and the sample database "norek_sample.ndb". The log
# "norek_log.txt" and the settings "norek_settings.txt" are written there.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

build=build/release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNOREK_BENCH=OFF
cmake --build "$build" --target NorekDB norek_help_file norek_sample -j2

run="$build/run"
mkdir -p "$run"
cp "$build/data/Norek.hlp" "$build/data/norek_sample.ndb" "$run/"

cd "$run"
exec "../app/NorekDB" "$@"
