#!/usr/bin/env bash
# The ThreadSanitizer route: builds the storage, login and main-window, HTTP and order tests with
# clang's ThreadSanitizer, runs each test binary with the route's options, and has
# scripts/tsan_check.py judge every binary's outcome (its exit status and its test summary) and
# every report. Exit status 0 only when every binary ran all its tests to a pass and no report
# is kept; 1 on anything else (a build that fails included).
#
#   ./scripts/tsan_route.sh
#
# BUILD_DIR (build-tsan) and JOBS (the number of cores) choose the build folder and ninja's jobs.
# Options in TSAN_OPTIONS are added to the route's own; exitcode and log_path stay the route's.
set -euo pipefail
trap 'exit 1' ERR
cd "$(dirname "$0")/.."

./scripts/setup.sh sanitizers

# The options given are the runs' alone: the build runs test binaries too (to list their tests).
EXTRA_OPTIONS=${TSAN_OPTIONS:-}
unset TSAN_OPTIONS
BUILD_DIR=${BUILD_DIR:-build-tsan}
case "$BUILD_DIR" in /*) ;; *) BUILD_DIR="$PWD/$BUILD_DIR" ;; esac
JOBS=${JOBS:-$(nproc)}
configure() {
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Check \
    -DQUORVEX_SANITIZE=thread -DQUORVEX_BUILD_TESTS=ON -DQUORVEX_BUILD_BENCH=OFF >/dev/null
}
configure
# When clang++ is found elsewhere than before (another PATH), CMake empties the cache and
# forgets the values given with it: configure once more, or the build is not sanitized.
if ! grep -qx "QUORVEX_SANITIZE:STRING=thread" "$BUILD_DIR/CMakeCache.txt"; then
  configure
fi
ninja -C "$BUILD_DIR" -j"$JOBS" tests_storage tests_app tests_http tests_order_entry quorvex-peer

OUT="$BUILD_DIR/tsan-route"
rm -rf "$OUT"
mkdir -p "$OUT"
export QT_QPA_PLATFORM=offscreen
# exitcode=0 keeps a binary's own exit status when the sanitizer has reported (it would be 66
# otherwise, whether the tests passed or not); a binary that the sanitizer ends (a crash, a
# failed check of its runtime) then exits 0 too, so the checker also requires the test summary.
ROUTE_OPTIONS="second_deadlock_stack=1"
export TSAN_OPTIONS="$ROUTE_OPTIONS $EXTRA_OPTIONS exitcode=0 log_path=$OUT/tsan"

# A binary runs under the sanitizer, and the symbolizer the sanitizer found runs: without one
# every frame is a bare address and no report can be judged (the checker refuses such reports
# as well).
probe=$(TSAN_OPTIONS="${TSAN_OPTIONS% log_path=*} verbosity=2" \
  "$BUILD_DIR/bin/tests_storage" --gtest_list_tests 2>&1 >/dev/null || true)
refuse() {
  echo "tsan_route: $1" >&2
  grep -E "==[0-9]+==(ERROR|WARNING)|ymbolizer" <<<"$probe" >&2 || true
  exit 1
}
if grep -qE "==[0-9]+==ERROR" <<<"$probe"; then
  refuse "the sanitizer's runtime stops at the start"
fi
if ! grep -q "Running under ThreadSanitizer" <<<"$probe"; then
  refuse "$BUILD_DIR/bin/tests_storage does not run under ThreadSanitizer"
fi
symbolizer=$(sed -n 's/.*Using llvm-symbolizer found at: //p' <<<"$probe" | head -n 1)
if [ -z "$symbolizer" ] || ! "$symbolizer" --version >/dev/null 2>&1; then
  refuse "the sanitizer has no working llvm-symbolizer (Debian package llvm)"
fi

# name|arguments: the left-out HTTP tests start the peer as a process, which clang 14's runtime
# does not survive (see the README).
RUNS=(
  "tests_storage|"
  "tests_app|--gtest_filter=AppSessionTest.*:MyApp.*:ForgetPwd*:Login*:Main*:Splash*"
  "tests_http|--gtest_filter=-PeerProgram.*:PeerDemoData.ProgramOptions*"
  "tests_order_entry|"
)
check_args=()
for run in "${RUNS[@]}"; do
  name=${run%%|*}
  args=${run#*|}
  status=0
  # shellcheck disable=SC2086 # the arguments are one word or none
  "$BUILD_DIR/bin/$name" $args >"$OUT/$name.out" 2>&1 || status=$?
  echo "tsan_route: $name exited with status $status"
  check_args+=(--run "$name" "$status" "$OUT/$name.out")
done

shopt -s nullglob
logs=("$OUT"/tsan.*)
# The terminal's frames are those whose files lie inside this checkout.
python3 scripts/tsan_check.py --root "$PWD" --build "$BUILD_DIR" "${check_args[@]}" "${logs[@]}" ||
  exit 1
