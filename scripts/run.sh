#!/usr/bin/env bash
# Installs what is needed, builds the terminal and the test peer, starts the peer on loopback
# and runs the terminal against it (under Xvfb when there is no display). Arguments go to the
# peer, e.g. `./scripts/run.sh --demo-reminders`.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
BUILD_DIR=${BUILD_DIR:-build-run}
cmake -S . -B "$BUILD_DIR" -G Ninja -DQUORVEX_BUILD_TESTS=OFF -DQUORVEX_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD_DIR"

# A sanitized build (BUILD_DIR=build-asan) leaves out the leaks of system libraries listed there.
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

RUN_DIR="$BUILD_DIR/run"
mkdir -p "$RUN_DIR"
PEER_PID=""
cleanup() { [ -n "$PEER_PID" ] && kill "$PEER_PID" 2>/dev/null || true; }
trap cleanup EXIT

if [ -x "$BUILD_DIR/bin/quorvex-peer" ]; then
  # The peer prints the deployment file the terminal should use, then serves until killed.
  "$BUILD_DIR/bin/quorvex-peer" --deployment "$RUN_DIR/deployment.ini" "$@" >"$RUN_DIR/peer.log" 2>&1 &
  PEER_PID=$!
  for _ in $(seq 1 100); do [ -s "$RUN_DIR/deployment.ini" ] && break; sleep 0.1; done
  export QUORVEX_DEPLOYMENT="$RUN_DIR/deployment.ini"
  echo "test peer running (log: $RUN_DIR/peer.log)"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec_cmd=(xvfb-run -a -s "-screen 0 1920x1080x24" "$BUILD_DIR/bin/quorvex")
else
  exec_cmd=("$BUILD_DIR/bin/quorvex")
fi
"${exec_cmd[@]}"
