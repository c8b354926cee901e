#!/usr/bin/env bash
# Builds NorekDB (optimised, with debug information) and starts it in its own
# working folder, build/release/run, which holds the help file "Norek.hlp"
# and, once it is built, the sample database "norek_sample.ndb". The log
# "norek_log.txt" and the settings "norek_settings.txt" are written there.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

build=build/release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNOREK_BENCH=OFF
cmake --build "$build" --target NorekDB -j2
# Everything the data folder makes: the help file and the sample database.
cmake --build "$build/data" -j2

run="$build/run"
mkdir -p "$run"
cp "$build/data/Norek.hlp" "$run/"
for sample in "$build/data/norek_sample.ndb" data/norek_sample.ndb; do
  if [ -f "$sample" ]; then
    cp "$sample" "$run/"
    break
  fi
done

cd "$run"
exec "../app/NorekDB" "$@"
