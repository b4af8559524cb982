#!/usr/bin/env bash
# Started without a display it can open, the program says so in one line that names the display
# and how to run it, and ends with status 2: no abort, no core. The offscreen platform, which
# needs no display, still starts.
set -euo pipefail

# shellcheck source=tests/e2e/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_take_app "$1"
e2e_init no_display
# The session type steers what Qt picks when nothing else names a platform.
unset XDG_SESSION_TYPE

# A well-formed display number with no server behind it.
unused=99
while [[ -e "/tmp/.X11-unix/X$unused" || -e "/tmp/.X$unused-lock" ]]; do unused=$((unused + 1)); done

# Runs the program with the given environment settings ("NAME=value", or "-NAME" to unset one);
# sets STATUS and ERR (what it wrote on stderr). A program still running after five seconds
# is ended and reported as status 124, like timeout(1).
run_app() {
  local unset=() set=() setting
  for setting in "$@"; do
    if [[ $setting == -* ]]; then unset+=(-u "${setting#-}"); else set+=("$setting"); fi
  done
  STATUS=0
  env "${unset[@]}" "${set[@]}" timeout 5 "$APP" </dev/null >"$E2E_WORKDIR/out.log" 2>"$E2E_WORKDIR/err.log" || STATUS=$?
  ERR="$(cat "$E2E_WORKDIR/err.log")"
}

# environment | expected status | expected stderr (a fixed string; empty: anything but the message)
cases=(
  "DISPLAY=:$unused -QT_QPA_PLATFORM|2|settings: cannot open display ':$unused' — set DISPLAY, or run under Xvfb"
  "DISPLAY=:99-unused -QT_QPA_PLATFORM|2|settings: cannot open display ':99-unused' — set DISPLAY, or run under Xvfb"
  "-DISPLAY -QT_QPA_PLATFORM|2|settings: cannot open a display: DISPLAY is not set — set DISPLAY, or run under Xvfb"
  "DISPLAY=:$unused QT_QPA_PLATFORM=xcb|2|settings: cannot open display ':$unused' — set DISPLAY, or run under Xvfb"
  "-DISPLAY QT_QPA_PLATFORM=offscreen|124|"
)
for c in "${cases[@]}"; do
  IFS='|' read -r settings want_status want_err <<<"$c"
  # shellcheck disable=SC2086  # the settings are separate words
  run_app $settings
  [[ $STATUS == "$want_status" ]] || e2e_fail "[$settings] status $STATUS, expected $want_status; stderr: $ERR"
  if [[ -n $want_err ]]; then
    [[ $ERR == "$want_err" ]] || e2e_fail "[$settings] stderr was '$ERR', expected exactly '$want_err'"
  elif grep -q 'cannot open' <<<"$ERR"; then
    e2e_fail "[$settings] the program refused to start: $ERR"
  fi
  e2e_log "ok   [$settings] status $STATUS"
done
e2e_pass
