#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer and runs each for MINUTES minutes (default 10):
#
#   ./scripts/fuzz.sh [MINUTES] [TARGET...]      targets: layout jpeg rtf (default: all three)
#
# The committed seeds (fuzz/corpus/<target>) are read, never written; what the fuzzer adds goes to
# build-fuzz/corpus/<target>. An input that crashes, leaks or trips a check is kept in
# build-fuzz/findings/<target>/ and the script fails: add it to fuzz/corpus/<target> with the fix,
# and the test suite replays it from then on.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
minutes="${1:-10}"
[[ $minutes =~ ^[0-9]+$ ]] || { echo "usage: $0 [MINUTES] [TARGET...]" >&2; exit 2; }
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(layout jpeg rtf)

# clang and libFuzzer's runtime are needed here only, not by the build or the tests.
"$root/scripts/install-deps.sh" clang libclang-rt-14-dev

build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSETTINGS_SANITIZE=ON -DSETTINGS_FUZZ=ON -DBUILD_TESTING=OFF -DSETTINGS_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]/#/fuzz_}"

# The same leak suppressions as the test suite (system libraries only). libFuzzer checks each input
# for leaks as it runs; the process's own end is not checked, since a target may leave Qt standing
# (libFuzzer has no hook to take it down; the replay in the test suite does).
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0:leak_check_at_exit=0:${LSAN_OPTIONS:-}"
status=0
for target in "${targets[@]}"; do
  mkdir -p "$build/corpus/$target" "$build/findings/$target"
  log="$build/fuzz-$target.log"
  echo "== fuzz_$target for $minutes min (log: $log)"
  # -timeout: an input that takes this long is a finding too (a hostile file must stay cheap).
  "$build/fuzz/fuzz_$target" -max_total_time=$((minutes * 60)) -timeout=20 -print_final_stats=1 \
    -dict="$root/fuzz/$target.dict" -artifact_prefix="$build/findings/$target/" \
    "$build/corpus/$target" "$root/fuzz/corpus/$target" >"$log" 2>&1 || status=1
  grep -E '^#[0-9]+[[:space:]]+(INITED|DONE)|^stat::(number_of_executed_units|peak_rss_mb)|ERROR|SUMMARY|Test unit written' "$log" || true
done
exit $status
