#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds in Release and starts what exists of Tessar: today the demo recorder
# (`./run.sh --family brenik` for a Brenik recorder instead of the Velmar one; `./run.sh --player` plays a demo
# backup in TessarPlayer).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
BUILD=build-release
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSAR_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j "$(nproc)"
exec scripts/start-demo.sh "$BUILD" "$@"
