#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the programs of the demo in Release (not the tests) and starts the demo
# recorder and Tessar (`./run.sh --family brenik`, `focus`, `vision` or `pellam` for another family than Velmar;
# `./run.sh --player` plays a demo backup in TessarPlayer instead, `./run.sh --websetup` shows the web setup tool,
# `./run.sh --plumo` edits a simulated Velmar recorder's setup in PlumoSetup,
# `./run.sh --fastrig-h264` reads a simulated H.264 recorder in the installer Fastrig_H264,
# `./run.sh --fastrig-m4` reads a simulated M4 recorder in the installer Fastrig_M4,
# `./run.sh --hdcorvo` edits a simulated Brenik recorder's configuration in HDCorvo).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
BUILD=build-release
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSAR_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target Tessar TessarPlayer RemoteSetupMB40NN PlumoSetup Fastrig_H264 Fastrig_M4 fastrig_lang HDCorvo recsim probe demodocs tessar_setup_links
exec scripts/start-demo.sh "$BUILD" "$@"
