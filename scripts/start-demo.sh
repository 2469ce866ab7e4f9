#!/usr/bin/env bash
# Starts what exists of the suite: the demo recorder (the recorder simulator with 4 cameras) on
# 127.0.0.1. The main window is not built yet.
#   start-demo.sh [BUILD] [--family velmar|brenik]
#   start-demo.sh [BUILD] --player   writes a 20 s demo backup and plays it in TessarPlayer
set -euo pipefail
BUILD=${1:-build-release}
[ $# -gt 0 ] && shift
FAMILY=velmar
PLAYER=0
while [ $# -gt 0 ]; do
  case "$1" in
    --family) FAMILY=${2:-}; shift 2 || { echo "--family needs a name" >&2; exit 2; } ;;
    --family=*) FAMILY=${1#--family=}; shift ;;
    --player) PLAYER=1; shift ;;
    *) echo "Unknown option: $1 (use --family velmar|brenik, or --player)" >&2; exit 2 ;;
  esac
done
if [ "$PLAYER" = 1 ]; then
  PLAYER_BIN="$BUILD/player/TessarPlayer"
  [ -x "$PLAYER_BIN" ] || { echo "The player is not built ($PLAYER_BIN missing)." >&2; exit 1; }
  BACKUP_DIR="$BUILD/demo-backup"
  rm -rf "$BACKUP_DIR"
  echo "Writing a demo backup (4 cameras with tones, 20 s) into $BACKUP_DIR ..."
  FIRST=$("$BUILD/tools/recsim/recsim" --write-backup "$BACKUP_DIR" --seconds 20 --channels 4 --size 704x480 | head -n 1)
  echo "Playing $FIRST in TessarPlayer."
  exec "$PLAYER_BIN" "[$FIRST]"
fi
case "$FAMILY" in
  velmar|prtc) PROFILE=prtc; MODEL=8; USER_NAME=admin; DEFAULT_PORT=9010
               TITLE="a simulated Velmar recorder (ModelType 8, PRTC protocol)" ;;
  brenik)      PROFILE=brenik; MODEL=2; USER_NAME=ADMIN; DEFAULT_PORT=7000
               TITLE="a simulated Brenik recorder (ModelType 2)" ;;
  *) echo "Unknown family \"$FAMILY\" (known: velmar, brenik)" >&2; exit 2 ;;
esac
PORT=${TESSAR_DEMO_PORT:-$DEFAULT_PORT}
SIM="$BUILD/tools/recsim/recsim"
PROBE="$BUILD/tools/probe/probe"
[ -x "$SIM" ] || { echo "The recorder simulator is not built ($SIM missing)." >&2; exit 1; }

cat <<TEXT
Tessar demo
-----------
The main window is not built yet. Starting the demo recorder instead: $TITLE
with 4 cameras streaming live H.264 (704x480) and a tone.

  listens on   127.0.0.1:$PORT (loopback only)
  log in as    user "$USER_NAME", password "demo"
TEXT
if [ -x "$PROBE" ]; then
  cat <<TEXT
  try it       echo demo | $PROBE --model $MODEL --address 127.0.0.1 --port $PORT --user $USER_NAME \\
                 --channels 0xF --seconds 5 --out /tmp/tessar-probe
TEXT
fi
echo
echo "Press Ctrl-C to stop."
exec "$SIM" --profile "$PROFILE" --channels 4 --port "$PORT" --password-stdin <<<"demo"
