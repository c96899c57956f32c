#!/usr/bin/env bash
# Start-up time to the login window: starts the test peer (with --instruments N when given),
# runs the terminal offscreen in a fresh home folder and takes the time from the launch to
# the login window's first request (its version check). The first start has no instrument
# cache (it is left running until it has written one); the later ones read it. Prints one
# line per start, then the median of the later ones.
#   bench/startup_to_login.sh BUILD_DIR [INSTRUMENTS] [STARTS]
set -euo pipefail
BUILD_DIR=${1:?build dir}
INSTRUMENTS=${2:-0}
STARTS=${3:-5}
WORK=$(mktemp -d)
PEER_PID=""
cleanup() { [ -n "$PEER_PID" ] && kill "$PEER_PID" 2>/dev/null; rm -rf "$WORK"; }
trap cleanup EXIT

"$BUILD_DIR/bin/quorvex-peer" --deployment "$WORK/deployment.ini" --instruments "$INSTRUMENTS" \
  --trace >"$WORK/peer.log" 2>&1 &
PEER_PID=$!
for _ in $(seq 1 100); do [ -s "$WORK/deployment.ini" ] && break; sleep 0.1; done
mkdir -p "$WORK/home"
times=()
for i in $(seq 1 "$STARTS"); do
  before=$(grep -c 'version/queryAppVersion' "$WORK/peer.log" || true)
  start=$(date +%s%3N)
  HOME="$WORK/home" XDG_DATA_HOME="$WORK/home/.local/share" XDG_CONFIG_HOME="$WORK/home/.config" \
    QUORVEX_DEPLOYMENT="$WORK/deployment.ini" QT_QPA_PLATFORM=offscreen \
    "$BUILD_DIR/bin/quorvex" >/dev/null 2>&1 &
  APP=$!
  for _ in $(seq 1 600); do
    [ "$(grep -c 'version/queryAppVersion' "$WORK/peer.log" || true)" -gt "$before" ] && break
    sleep 0.02
  done
  seen=$(grep 'version/queryAppVersion' "$WORK/peer.log" | tail -1 | awk '{print $2}')
  if [ "$i" -eq 1 ]; then
    # The first start writes the instrument cache once the fresh list has arrived, after the
    # login window: let it finish, or every later start would run without a cache too.
    for _ in $(seq 1 250); do
      [ -n "$(find "$WORK/home" -name cache -size +0 2>/dev/null)" ] && break
      sleep 0.04
    done
    sleep 0.5
  fi
  kill "$APP" 2>/dev/null; wait "$APP" 2>/dev/null || true
  ms=$((seen - start))
  echo "start $i: ${ms} ms"
  [ "$i" -gt 1 ] && times+=("$ms")
done
if [ "${#times[@]}" -gt 0 ]; then
  median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
  echo "instruments=$INSTRUMENTS median of the starts with a cache: ${median} ms"
fi
