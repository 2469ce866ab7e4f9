#!/usr/bin/env bash
# Sanitizer builds of the headless libraries and a short libFuzzer run of every fuzz target.
# One clang tree serves the ASan+UBSan tests and the fuzz targets: its libraries carry the fuzzers' coverage
# instrumentation as well, so they are compiled once for both.
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=${TESSAR_JOBS:-$(nproc)}
FUZZ_SECONDS=${TESSAR_FUZZ_SECONDS:-15}
common=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSAR_BENCH=OFF -DTESSAR_CI_FLAGS="${TESSAR_CI_FLAGS:-OFF}")

echo "== ASan + UBSan (clang): headless tests and fuzz targets ($(date +%T))"
cmake -S . -B build-asan "${common[@]}" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DTESSAR_SANITIZE="address;undefined" -DTESSAR_FUZZ=ON >/dev/null
cmake --build build-asan -j "$JOBS" --target tests_headless fuzzers
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS=suppressions="$PWD/../tests/lsan.supp" ctest --output-on-failure -j "$JOBS" -L headless)

echo "== libFuzzer: ${FUZZ_SECONDS}s per target, $JOBS at a time ($(date +%T))"
fuzz_one() {
  local f=$1 exe corpus log rc=0
  exe=$(find build-asan -type f -name "$f" -perm -u+x | head -1)
  corpus=$(mktemp -d)
  log=build-asan/fuzz-$f.log
  [ -d "tests/fuzz/corpus/$f" ] && cp -r "tests/fuzz/corpus/$f/." "$corpus/"
  "$exe" -artifact_prefix=build-asan/ -max_total_time="$FUZZ_SECONDS" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "$corpus" >"$log" 2>&1 || rc=$?
  rm -rf "$corpus"
  if [ "$rc" -ne 0 ]; then
    echo "-- $f FAILED (exit $rc):"
    cat "$log"
    return 1
  fi
  echo "-- $f: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') runs"
}
export -f fuzz_one
export FUZZ_SECONDS
grep -v '^$' build-asan/fuzzers.txt | xargs -P "$JOBS" -I{} bash -c 'fuzz_one "$1"' _ {}

echo "== ThreadSanitizer: concurrency tests ($(date +%T))"
cmake -S . -B build-tsan "${common[@]}" -DTESSAR_SANITIZE=thread >/dev/null
cmake --build build-tsan -j "$JOBS" --target tests_concurrency
(cd build-tsan && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/../tests/tsan.supp" \
  xvfb-run -a ctest --output-on-failure -j "$JOBS" -L concurrency)
