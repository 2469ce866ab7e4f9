#!/usr/bin/env bash
# Starts what exists of the suite against the demo recorder. The main window is not built yet.
set -euo pipefail
BUILD=${1:-build-release}
echo "Tessar's main window is not built yet: nothing to start besides the libraries and their tests."
echo "See README.md for what works today."
