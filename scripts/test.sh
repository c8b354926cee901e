#!/usr/bin/env bash
# Builds and runs every test. Quick by default:
#   - the debug build, and every CTest test under Xvfb: the engine tests,
#     the window tests (each test process on a display server of its own)
#     and the end-to-end tests;
#   - a build of the engine with AddressSanitizer and
#     UndefinedBehaviorSanitizer, and its tests;
#   - a Release build of the engine, the command line and the benchmarks,
#     which counts as one test: it must compile;
#   - every fuzz target over its whole seed corpus, then a few seconds of new
#     inputs.
# With --full the fuzz targets run for a minute each instead.
# Every build treats warnings as errors (NOREK_WERROR). Ends with one line
# counting the passed and failed tests of them all.
set -euo pipefail
cd "$(dirname "$0")/.."

fuzz_seconds=5
case "${1:-}" in
  "") ;;
  --full) fuzz_seconds=60 ;;
  *)
    echo "usage: scripts/test.sh [--full]" >&2
    exit 2
    ;;
esac

scripts/install-deps.sh

jobs=$(nproc)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

# Builds share compiled objects through ccache, also across clones.
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR=$PWD
fi

# Runs a test step with the given arguments and keeps its output for the
# count; a failing step does not stop the others.
status=0
run_step() {
  local name=$1
  shift
  "$@" 2>&1 | tee "$logs/$name.log" || status=1
}

cmake -S . -B build/debug -DCMAKE_BUILD_TYPE=Debug -DNOREK_WERROR=ON "${launcher[@]}"
cmake --build build/debug -j"$jobs"
run_step debug xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --test-dir build/debug --output-on-failure -j"$jobs"

cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DNOREK_SANITIZE=ON \
  -DNOREK_GUI=OFF -DNOREK_BENCH=OFF -DNOREK_WERROR=ON "${launcher[@]}"
cmake --build build/sanitize -j"$jobs"
# Graphviz and its font libraries keep memory for the whole process.
LSAN_OPTIONS=suppressions=$PWD/scripts/lsan-suppressions.txt \
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  run_step sanitize ctest --test-dir build/sanitize --output-on-failure -j"$jobs"

# The optimised build a user or a packager makes first: the optimiser's own
# warnings (array bounds, overflow) appear only here.
release_built=1
{ cmake -S . -B build/release-check -DCMAKE_BUILD_TYPE=Release -DNOREK_WERROR=ON \
    -DNOREK_GUI=OFF "${launcher[@]}" &&
    cmake --build build/release-check -j"$jobs"; } 2>&1 | tee "$logs/release.log" ||
  release_built=0

run_step fuzz scripts/fuzz.sh "$fuzz_seconds"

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
if [ "$release_built" -eq 1 ]; then
  passed=$((passed + 1))
else
  echo "Release build FAILED" >&2
  failed=$((failed + 1))
fi
passed=$((passed + $(fuzz_count OK)))
failed=$((failed + $(fuzz_count FAILED)))
echo "tests: $passed passed, $failed failed"
[ "$status" -eq 0 ] && [ "$failed" -eq 0 ]
