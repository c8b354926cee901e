#!/usr/bin/env bash
# Builds the fuzzing configuration (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every fuzz target, one per
# fuzz/<target>_fuzz.cpp, on a copy of its seed corpus in
# fuzz/corpus/<target>/, which is never changed: each target first replays
# its whole corpus, then tries new inputs for the rest of SECONDS (default
# 60). fuzz/<target>.dict, when present, lends the fuzzer the words of the
# input's language. Prints one summary line per target and exits non-zero
# when any target found a crash, a leak, a timeout or undefined behaviour;
# the inputs that did are kept in build/fuzz/artifacts/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

seconds=${1:-60}
jobs=${NOREK_JOBS:-$(nproc)}
build=${NOREK_FUZZ_BUILD:-build/fuzz}
targets=()
for source in fuzz/*_fuzz.cpp; do
  name=${source#fuzz/}
  targets+=("${name%_fuzz.cpp}")
done
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR=$PWD
fi

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_FLAGS="-O1 -g" \
  -DCMAKE_CXX_COMPILER=clang++ -DNOREK_FUZZ=ON -DNOREK_GUI=OFF -DNOREK_BENCH=OFF -DNOREK_WERROR=ON \
  "${launcher[@]}" >/dev/null
cmake --build "$build" --target norek_fuzz -j"$jobs"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

status=0
summary=()
for target in "${targets[@]}"; do
  corpus="$work/$target/corpus"
  artifacts=$(realpath -m "$build/artifacts/$target")
  mkdir -p "$corpus" "$artifacts"
  cp fuzz/corpus/"$target"/* "$corpus"/
  log="$work/$target/log"
  dict=()
  [ -f fuzz/"$target".dict ] && dict=(-dict="$PWD/fuzz/$target.dict")
  set +e
  "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2560 \
    -max_len=8192 -print_final_stats=1 -artifact_prefix="$artifacts/" "${dict[@]}" "$corpus" >"$log" 2>&1
  rc=$?
  set -e
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n1 || true)
  cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -n1 || true)
  if [ "$rc" -eq 0 ]; then
    line="fuzz $target: OK, ${runs:-?} runs in ${seconds}s, ${cov:-no coverage figures}"
  else
    line="fuzz $target: FAILED (exit $rc) after ${runs:-?} runs, ${cov:-no coverage figures}; inputs in $artifacts"
    status=1
    echo "---- fuzz $target: end of the fuzzer's output"
    tail -n 60 "$log"
    echo "----"
  fi
  echo "$line"
  summary+=("$line")
done

echo "==== fuzzing summary"
printf '%s\n' "${summary[@]}"
exit $status
