#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds everything and runs the whole test suite.
# Extra arguments go to ctest (e.g. ./test.sh -L headless, ./test.sh -R Ring).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
BUILD=${TESSAR_BUILD_DIR:-build}
JOBS=${TESSAR_JOBS:-$(nproc)}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSAR_CI_FLAGS="${TESSAR_CI_FLAGS:-OFF}" >/dev/null
cmake --build "$BUILD" -j "$JOBS"
cd "$BUILD"
# One virtual display for the whole run: the GUI tests need one (OpenGL through Mesa), the rest ignore it.
xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure -j "$JOBS" "$@"
