#!/usr/bin/env bash
# Starts what exists of the suite: the demo recorder (the recorder simulator with 4 cameras) on
# 127.0.0.1. The main window is not built yet.
set -euo pipefail
BUILD=${1:-build-release}
PORT=${TESSAR_DEMO_PORT:-9010}
SIM="$BUILD/tools/recsim/recsim"
PROBE="$BUILD/tools/probe/probe"
[ -x "$SIM" ] || { echo "The recorder simulator is not built ($SIM missing)." >&2; exit 1; }

cat <<TEXT
Tessar demo
-----------
The main window is not built yet. Starting the demo recorder instead: a simulated Velmar
recorder (ModelType 8, PRTC protocol) with 4 cameras streaming live H.264 (704x480) and a tone.

  listens on   127.0.0.1:$PORT (loopback only)
  log in as    user "admin", password "demo"
TEXT
if [ -x "$PROBE" ]; then
  cat <<TEXT
  try it       echo demo | $PROBE --model 8 --address 127.0.0.1 --port $PORT --user admin \\
                 --channels 0xF --seconds 5 --out /tmp/tessar-probe
TEXT
fi
echo
echo "Press Ctrl-C to stop."
exec "$SIM" --profile prtc --channels 4 --port "$PORT" --password-stdin <<<"demo"
