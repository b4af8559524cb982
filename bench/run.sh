#!/usr/bin/env bash
# Runs every speed and memory benchmark and prints each against its plain Qt baseline from the
# same run: the whole process to its first complete paint, resident memory and idle wake-ups
# (process_bench), and in process the main window's first paint, hover and the popups
# (paint_bench), on the offscreen platform and under Xvfb with openbox; then the parts that cost
# work (parts_bench: shading a ring, reading the help text).
#
#   bench/run.sh [BUILD_DIR]      PAIRS=N sets the number of alternating pairs (default 30)
#
# Needs the build (scripts/build.sh) and what the end-to-end tests need (scripts/install-deps.sh).
# The machine's other work shows in the times, which is why only the ratios mean anything; the
# ratio of each pair is taken, then their median.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
pairs="${PAIRS:-30}"
program="$build/app/settings"
baseline="$build/bench/bare_main_window"

# Qt's notes on what the offscreen platform cannot do (raise a window, ...) are not results.
quiet() { "$@" 2> >(grep -v -e 'does not support' -e 'XDG_RUNTIME_DIR' >&2); }

# The end-to-end tests' private X server and window manager; logs of a failed run go to /tmp.
export E2E_ARTIFACTS="${E2E_ARTIFACTS:-${TMPDIR:-/tmp}/bench-artifacts}"
# shellcheck source=tests/e2e/lib.sh
source "$root/tests/e2e/lib.sh"
e2e_init bench

echo "== offscreen platform (1280 x 1024)"
export QT_QPA_PLATFORM="offscreen:configfile=$root/tests/support/offscreen.json"
quiet "$build/bench/process_bench" --pairs "$pairs" "$program" "$baseline"
quiet "$build/bench/paint_bench" --pairs "$pairs"

echo
echo "== Xvfb (1280 x 1024) with openbox"
e2e_start_x 1280x1024x24 >/dev/null
export QT_QPA_PLATFORM=xcb
quiet "$build/bench/process_bench" --pairs "$pairs" --idle 20 "$program" "$baseline"
quiet "$build/bench/paint_bench" --pairs "$pairs"

echo
echo "== parts"
"$build/bench/parts_bench" --benchmark_min_time=0.2 2>/dev/null | grep -E 'x copying|x the memory'
E2E_FAILED=0
