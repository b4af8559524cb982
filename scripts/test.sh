#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (unit tests on Qt's offscreen platform,
# end-to-end tests under Xvfb, the fuzz corpora replayed) twice: in the normal build, and in a
# build with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/), where a bad access, a
# leak or undefined behaviour fails the test that caused it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"

status=0
run_suite() {
  local build="$1"
  shift
  BUILD_DIR="$build" "$root/scripts/build.sh" "$@"
  echo "== tests in $build"
  (cd "$build" && ctest --output-on-failure --timeout 300) || status=1
}
run_suite "${BUILD_DIR:-$root/build}"
# The benchmarks are not run here, and would measure the sanitizers rather than the program.
run_suite "${ASAN_BUILD_DIR:-$root/build-asan}" -DSETTINGS_SANITIZE=ON -DSETTINGS_BUILD_BENCH=OFF
exit $status
