#!/usr/bin/env bash
# Sanitizer builds of the headless libraries and a short libFuzzer run of every fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=${TESSAR_JOBS:-$(nproc)}
FUZZ_SECONDS=${TESSAR_FUZZ_SECONDS:-15}
common=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSAR_BENCH=OFF -DTESSAR_CI_FLAGS="${TESSAR_CI_FLAGS:-OFF}")

echo "== ASan + UBSan: headless tests ($(date +%T))"
cmake -S . -B build-asan "${common[@]}" -DTESSAR_SANITIZE="address;undefined" >/dev/null
cmake --build build-asan -j "$JOBS" --target tests_headless
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS=suppressions="$PWD/../tests/lsan.supp" ctest --output-on-failure -j "$JOBS" -L headless)

echo "== ThreadSanitizer: concurrency tests ($(date +%T))"
cmake -S . -B build-tsan "${common[@]}" -DTESSAR_SANITIZE=thread >/dev/null
cmake --build build-tsan -j "$JOBS" --target tests_concurrency
(cd build-tsan && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/../tests/tsan.supp" \
  xvfb-run -a ctest --output-on-failure -j "$JOBS" -L concurrency)

echo "== libFuzzer: ${FUZZ_SECONDS}s per target ($(date +%T))"
cmake -S . -B build-fuzz "${common[@]}" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTESSAR_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "$JOBS" --target fuzzers
while read -r f; do
  [ -n "$f" ] || continue
  exe=$(find build-fuzz -type f -name "$f" -perm -u+x | head -1)
  corpus=$(mktemp -d)
  [ -d "tests/fuzz/corpus/$f" ] && cp -r "tests/fuzz/corpus/$f/." "$corpus/"
  echo "-- $f"
  "$exe" -artifact_prefix=build-fuzz/ -max_total_time="$FUZZ_SECONDS" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "$corpus"
  rm -rf "$corpus"
done < build-fuzz/fuzzers.txt
