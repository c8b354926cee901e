#!/usr/bin/env bash
# Builds and runs every test: the full build (window tests under Xvfb), a
# second build of the engine with AddressSanitizer and
# UndefinedBehaviorSanitizer, and a short run of every fuzz target. Ends with
# one line counting the passed and failed tests of all three.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

# Runs ctest with the given arguments, keeps its output for the count and
# fails the script when a test fails.
run_ctest() {
  local name=$1
  shift
  "$@" 2>&1 | tee "$logs/$name.log"
  return "${PIPESTATUS[0]}"
}

cmake -S . -B build/debug -DCMAKE_BUILD_TYPE=Debug
cmake --build build/debug -j"$jobs"
run_ctest debug xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --test-dir build/debug --output-on-failure -j"$jobs"

cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DNOREK_SANITIZE=ON \
  -DNOREK_GUI=OFF -DNOREK_BENCH=OFF
cmake --build build/sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  run_ctest sanitize ctest --test-dir build/sanitize --output-on-failure -j"$jobs"

run_ctest fuzz scripts/fuzz.sh 60

passed=0
failed=0
for log in "$logs"/debug.log "$logs"/sanitize.log; do
  total=$(sed -n 's/.*tests failed out of \([0-9]*\).*/\1/p' "$log" | tail -n1)
  bad=$(sed -n 's/.*tests passed, \([0-9]*\) tests failed out of.*/\1/p' "$log" | tail -n1)
  passed=$((passed + ${total:-0} - ${bad:-0}))
  failed=$((failed + ${bad:-0}))
done
# fuzz.sh repeats its per-target lines in a closing summary: count targets once.
fuzz_count() { { grep "^fuzz [a-z]*: $1" "$logs/fuzz.log" || true; } | cut -d: -f1 | sort -u | wc -l; }
passed=$((passed + $(fuzz_count OK)))
failed=$((failed + $(fuzz_count FAILED)))
echo "tests: $passed passed, $failed failed"
