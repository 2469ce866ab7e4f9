#!/usr/bin/env bash
# Starts the demo: the demo recorder (the recorder simulator with 4 cameras) on 127.0.0.1, then Tessar with a
# documents folder of its own whose device list holds that recorder and whose "Live" tab shows its cameras.
#   start-demo.sh [BUILD] [--family velmar|brenik|focus|vision|pellam]
#   start-demo.sh [BUILD] --player   writes a 20 s demo backup and plays it in TessarPlayer
#   start-demo.sh [BUILD] --websetup opens a stand-in recorder web page in RemoteSetupMB40NN
#   start-demo.sh [BUILD] --plumo     edits a simulated Velmar recorder's setup in PlumoSetup
#   start-demo.sh [BUILD] --fastrig-h264 reads a simulated H.264 recorder in the installer Fastrig_H264
#   start-demo.sh [BUILD] --fastrig-m4 reads a simulated 8-channel M4 recorder in the installer Fastrig_M4
#   start-demo.sh [BUILD] --hdcorvo  edits a simulated Brenik recorder's configuration in HDCorvo
# TESSAR_DEMO_PORT moves the recorder of --family to another port (a Vision camera's events go to the next one).
# When the recorder cannot start, the demo says so with the recorder's own words and starts nothing.
set -euo pipefail
BUILD=${1:-build-release}
[ $# -gt 0 ] && shift
FAMILY=velmar
PLAYER=0
WEBSETUP=0
PLUMO=0
FASTRIG=
HDCORVO=0
while [ $# -gt 0 ]; do
  case "$1" in
    --family) FAMILY=${2:-}; shift 2 || { echo "--family needs a name" >&2; exit 2; } ;;
    --family=*) FAMILY=${1#--family=}; shift ;;
    --player) PLAYER=1; shift ;;
    --websetup) WEBSETUP=1; shift ;;
    --plumo) PLUMO=1; shift ;;
    --fastrig-h264) FASTRIG=h264; shift ;;
    --fastrig-m4) FASTRIG=m4; shift ;;
    --hdcorvo) HDCORVO=1; shift ;;
    *) echo "Unknown option: $1 (use --family velmar|brenik|focus|vision|pellam, --player, --websetup, --plumo, --fastrig-h264, --fastrig-m4 or --hdcorvo)" >&2; exit 2 ;;
  esac
done
# Temporary files and folders of the demo, and the recorder it started: gone when the script ends.
TEMPS=()
SIM_PID=
cleanup() {
  [ -n "$SIM_PID" ] && kill "$SIM_PID" 2>/dev/null
  [ ${#TEMPS[@]} -gt 0 ] && rm -rf "${TEMPS[@]}"
  return 0
}
trap cleanup EXIT
# start_recorder PASSWORD COMMAND...: starts the demo recorder in the background with the password on its standard
# input and waits for its ready line, whose port it leaves in SIM_PORT. A recorder that ends instead (a port already
# in use, say) has said why on standard error: the demo then stops there, with nothing else started.
start_recorder() {
  local password=$1 out status=0
  shift
  out=$(mktemp)
  TEMPS+=("$out")
  "$@" <<<"$password" >"$out" &
  SIM_PID=$!
  for _ in $(seq 600); do
    if grep -q "listening on" "$out"; then
      SIM_PORT=$(grep -m1 "listening on" "$out" | sed 's/.*://')
      return 0
    fi
    kill -0 "$SIM_PID" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$SIM_PID" 2>/dev/null; then
    echo "The demo recorder did not say it was ready within 60 s: the demo stops." >&2
  else
    wait "$SIM_PID" || status=$?
    echo "The demo recorder could not start (recsim ended with status $status): the demo stops." >&2
  fi
  exit 1
}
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
if [ "$WEBSETUP" = 1 ]; then
  WEB_BIN="$BUILD/websetup/RemoteSetupMB40NN"
  [ -x "$WEB_BIN" ] || { echo "The web setup tool is not built ($WEB_BIN missing)." >&2; exit 1; }
  PORT_FILE=$(mktemp)
  TEMPS+=("$PORT_FILE")
  python3 tests/websetup/login_server.py /dev/null >"$PORT_FILE" &
  SIM_PID=$!
  for _ in $(seq 300); do [ -s "$PORT_FILE" ] && break; sleep 0.1; done
  WEB_PORT=$(head -n 1 "$PORT_FILE")
  echo "A stand-in recorder web page listens on 127.0.0.1:$WEB_PORT; the login address goes to the tool on its standard input."
  # The launcher hands the login address (with the recorder's password) on standard input, never on the command line.
  "$WEB_BIN" -T RemoteSetup -N Demo Recorder <<<"http://127.0.0.1:$WEB_PORT/cgi-bin/login_proc.cgi?id=admin&pw=demo"
  exit $?
fi
if [ "$PLUMO" = 1 ]; then
  PLUMO_BIN="$BUILD/plumosetup/app/PlumoSetup"
  [ -x "$PLUMO_BIN" ] || { echo "PlumoSetup is not built ($PLUMO_BIN missing)." >&2; exit 1; }
  start_recorder demo "$BUILD/tools/recsim/recsim" --profile prtc --channels 4 --port 0 --push-range --password-stdin
  echo "A simulated Velmar recorder (user \"admin\", password \"demo\") listens on 127.0.0.1:$SIM_PORT."
  # The launcher hands the password on standard input, never on the command line.
  "$PLUMO_BIN" -T RemoteSetup -N "Demo Recorder" -A 127.0.0.1 -P "$SIM_PORT" -I admin <<<"demo"
  exit $?
fi
if [ "$HDCORVO" = 1 ]; then
  [ -x "$BUILD/hdcorvo/HDCorvo" ] || { echo "HDCorvo is not built ($BUILD/hdcorvo/HDCorvo missing)." >&2; exit 1; }
  HDCORVO_BIN=$(realpath "$BUILD/hdcorvo/HDCorvo")
  WORK=$(mktemp -d)
  TEMPS+=("$WORK")
  start_recorder demo "$BUILD/tools/recsim/recsim" --profile hdcorvo --port 0 --password-stdin
  echo "A simulated Brenik recorder (user \"admin\", password \"demo\") listens on 127.0.0.1:$SIM_PORT."
  # The work folder is HDCorvo's current folder; the password goes on its standard input.
  (cd "$WORK" && "$HDCORVO_BIN" 127.0.0.1 "$SIM_PORT" admin <<<"demo")
  exit $?
fi
# The installers open their serial port at start unless the network link was chosen before. The demo is about the
# HTTP read, so it runs the installer with settings of its own in which the network link is chosen; the user's own
# settings (and the program's default for a real start) stay as they are.
network_link_settings() {
  local conf
  conf=$(mktemp -d)
  mkdir -p "$conf/Tessar"
  printf '[Communication]\nValue=0\n' >"$conf/Tessar/$1.ini"
  echo "$conf"
}
if [ "$FASTRIG" = h264 ]; then
  INSTALLER="$BUILD/bin/Fastrig_H264"
  [ -x "$INSTALLER" ] || { echo "The installer is not built ($INSTALLER missing)." >&2; exit 1; }
  CONF=$(network_link_settings Fastrig_H264)
  TEMPS+=("$CONF")
  start_recorder 1234 "$BUILD/tools/recsim/recsim" --profile fastrig-h264 --port 0 --password-stdin
  echo "A simulated H.264 recorder (model FHD-0412, password \"1234\") listens on 127.0.0.1:$SIM_PORT."
  echo "Fastrig_H264 starts with a direct link and reads it once; the password goes on its standard input."
  # Items: channels, video system, address, port, password ("-": on standard input), language, launch flag, model.
  XDG_CONFIG_HOME="$CONF" "$INSTALLER" --password-stdin -4 -NTSC -127.0.0.1 "-$SIM_PORT" - -1033 -1 -12 <<<"1234"
  exit $?
fi
if [ "$FASTRIG" = m4 ]; then
  INSTALLER="$BUILD/bin/Fastrig_M4"
  [ -x "$INSTALLER" ] || { echo "The installer is not built ($INSTALLER missing)." >&2; exit 1; }
  CONF=$(network_link_settings Fastrig_M4)
  TEMPS+=("$CONF")
  start_recorder 1234 "$BUILD/tools/recsim/recsim" --profile fastrig-m4 --model-code 4 --port 0 --password-stdin
  echo "A simulated 8-channel M4 recorder (password \"1234\") listens on 127.0.0.1:$SIM_PORT."
  echo "Fastrig_M4 starts with a direct link and reads it once; the password goes on its standard input."
  # Items: channels, video system, address, port, password ("-": on standard input), language, launch flag.
  XDG_CONFIG_HOME="$CONF" "$INSTALLER" --password-stdin -8 -PAL -127.0.0.1 "-$SIM_PORT" - -1033 -1 <<<"1234"
  exit $?
fi
CAMERAS=4
EVENT_PORT=0
case "$FAMILY" in
  velmar|prtc) PROFILE=prtc; MODEL=8; USER_NAME=admin; DEFAULT_PORT=9010
               TITLE="a simulated Velmar recorder (ModelType 8, PRTC protocol)" ;;
  brenik)      PROFILE=brenik; MODEL=2; USER_NAME=ADMIN; DEFAULT_PORT=7000
               TITLE="a simulated Brenik recorder (ModelType 2)" ;;
  focus)       PROFILE=focus; MODEL=5; USER_NAME=admin; DEFAULT_PORT=9010
               TITLE="a simulated Focus recorder (ModelTypes 5-7) with 48 hours of recordings" ;;
  vision)      PROFILE=vision; MODEL=3; USER_NAME=admin; DEFAULT_PORT=2700; CAMERAS=1
               TITLE="a simulated Vision camera (ModelType 3)" ;;
  pellam)      PROFILE=pellam; MODEL=4; USER_NAME=ADMIN; DEFAULT_PORT=7000
               TITLE="a simulated Pellam recorder (ModelType 4, HTTP) with 48 hours of recordings" ;;
  *) echo "Unknown family \"$FAMILY\" (known: velmar, brenik, focus, vision, pellam)" >&2; exit 2 ;;
esac
PORT=${TESSAR_DEMO_PORT:-$DEFAULT_PORT}
if [ "$PROFILE" = vision ]; then
  # The camera's event port: 2300 beside the default 2700, else the port after the one TESSAR_DEMO_PORT names. The
  # documents and the recorder are given the same one.
  if [ -n "${TESSAR_DEMO_PORT:-}" ]; then
    [[ "$PORT" =~ ^[0-9]+$ ]] && [ "$PORT" -ge 1 ] && [ "$PORT" -le 65534 ] \
      || { echo "TESSAR_DEMO_PORT must be a port from 1 to 65534 for the Vision camera (events on the next one)." >&2; exit 2; }
    EVENT_PORT=$((PORT + 1))
  else
    EVENT_PORT=2300
  fi
  TITLE="a simulated Vision camera (ModelType 3, events on port $EVENT_PORT)"
fi
SIM="$BUILD/tools/recsim/recsim"
PROBE="$BUILD/tools/probe/probe"
TESSAR="$BUILD/client/app/Tessar"
DEMODOCS="$BUILD/tools/demodocs/demodocs"
[ -x "$SIM" ] || { echo "The recorder simulator is not built ($SIM missing)." >&2; exit 1; }

# The documents describe the recorder at its ports: a camera with an event port has a folder of its own per pair.
PORTS=$PORT
[ "$EVENT_PORT" != 0 ] && PORTS=$PORT-$EVENT_PORT
DOCS=${TESSAR_DOCUMENTS_DIR:-$PWD/$BUILD/demo-documents/$FAMILY-$PORTS}
if [ -x "$DEMODOCS" ] && [ ! -e "$DOCS/DeviceInformation.xml" ]; then
  "$DEMODOCS" --folder "$DOCS" --model "$MODEL" --port "$PORT" --event-port "$EVENT_PORT" --user "$USER_NAME" \
    --cameras "$CAMERAS" <<<"demo"
fi
SIM_EVENT_ARGS=()
[ "$PROFILE" = vision ] && SIM_EVENT_ARGS=(--event-port "$EVENT_PORT")

cat <<TEXT
Tessar demo
-----------
The demo recorder: $TITLE
with $CAMERAS camera(s) streaming live H.264 (704x480) and a tone.

  listens on   127.0.0.1:$PORT (loopback only)
  recorder     user "$USER_NAME", password "demo" (already in Tessar's device list)
TEXT
if [ -x "$PROBE" ]; then
  cat <<TEXT
  try it       echo demo | $PROBE --model $MODEL --address 127.0.0.1 --port $PORT --user $USER_NAME \\
                 --channels 0xF --seconds 5 --out /tmp/tessar-probe
TEXT
fi

if [ -x "$TESSAR" ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  # Tessar starts only once the recorder listens: against nothing, its login would show grey icons and no word.
  start_recorder demo "$SIM" --profile "$PROFILE" --channels "$CAMERAS" --port "$PORT" "${SIM_EVENT_ARGS[@]}" \
    --password-stdin
  cat <<TEXT

Tessar      log in as "ADMIN" with the password "482957" (the default ADMIN password: a line
            InitialAdminPassword=<six digits> in ~/.config/Tessar/Secrets.ini replaces it before the first start)
documents   $DOCS
TEXT
  TESSAR_DOCUMENTS_DIR="$DOCS" "$TESSAR"
  exit $?
fi

echo
[ -x "$TESSAR" ] && echo "No display: only the demo recorder runs (start Tessar on a desktop to see it)."
echo "Press Ctrl-C to stop."
exec "$SIM" --profile "$PROFILE" --channels "$CAMERAS" --port "$PORT" "${SIM_EVENT_ARGS[@]}" --password-stdin <<<"demo"
