#!/usr/bin/env bash
# Every setting without a mouse, with real key presses under a private Xvfb: Alt+S and an entry's
# letter open its popup with the focus on the first check box, which shows a focus frame; Tab
# moves the frame to the next check box; Space unticks it and its drawn jumper opens; Esc closes
# the popup; opening it again shows what was set. Another setting is changed the same way.
#
# Set KEYBOARD_SHOTS_DIR to a directory to keep the popup screenshots even when the test passes.
set -euo pipefail

# shellcheck source=tests/e2e/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_take_app "$@"
e2e_init keyboard

CFG="Counter Configuration"
CTR="Counter Interrupt Enable"
GREY="#808080"
MAROON="#800000"
# In popup client coordinates: the first two check boxes of the counter configuration, and a
# patch of body between the pins and the outline of a standing jumper (18 x 34) at (0, 0).
CFG_CHECK0="169x17+16+120"
CFG_CHECK1="169x17+16+136"
JUMPER_BODY=(3 4 13 15)

e2e_start_x 1280x1024x24
e2e_start_main

visible_popup() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1; }
is_hidden() { [[ "$(e2e_map_state "$1")" != IsViewable ]]; }
is_active() { [[ "$(xdotool getactivewindow 2>/dev/null)" == "$1" ]]; }

# Opens a setting from the keyboard alone; sets POPUP.
open_by_keys() { # caption letter
  xdotool windowactivate --sync "$MAIN" 2>/dev/null || true
  e2e_wait_until 5 is_active "$MAIN" || e2e_fail "the main window did not become active"
  xdotool key alt+s
  sleep 0.5
  xdotool key "$2"
  e2e_wait_until 10 visible_popup "$1" >/dev/null || e2e_fail "Alt+S, $2 opened no '$1' window"
  POPUP="$(visible_popup "$1")"
  e2e_wait_until 5 is_active "$POPUP" || e2e_fail "'$1' opened from the menu is not the active window"
  e2e_window_geometry "$POPUP"
  sleep 0.3  # the focus frame is painted after activation
}

shoot_popup() { # name -> crop of the popup's client area
  e2e_crop "$(e2e_screenshot "$1-screen")" "${WIN_W}x${WIN_H}+${WIN_X}+${WIN_Y}" "$E2E_WORKDIR/$1.png"
}

# The colour of a jumper's body, the jumper's top left given in popup client coordinates.
jumper_body() { # crop left top
  local w h x y
  read -r w h x y <<<"${JUMPER_BODY[*]}"
  e2e_region_colours "$1" "${w}x${h}+$(($2 + x))+$(($3 + y))"
}

wait_jumper() { # name left top colour what
  local shot got deadline=$((SECONDS + 10))
  while :; do
    shot="$(shoot_popup "$1")"
    got="$(jumper_body "$shot" "$2" "$3")"
    [[ "$got" == "$4" ]] && return 0
    ((SECONDS < deadline)) || e2e_fail "$5: the jumper's body is '$got', not $4; see $1.png"
    sleep 0.2
  done
}

# ---- Alt+S, C: the counter configuration, focus on its first check box -------------------------
open_by_keys "$CFG" c
FOCUS0="$(shoot_popup keys-focus-first)"
[[ "$(jumper_body "$FOCUS0" 40 42)" == "$MAROON" ]] || e2e_fail "CLKx1 should start closed; see keys-focus-first.png"

xdotool key Tab
sleep 0.3
FOCUS1="$(shoot_popup keys-focus-second)"
# The frame leaves the first check box and goes round the second: both look different now.
for box in "$CFG_CHECK0" "$CFG_CHECK1"; do
  n="$(e2e_diff_pixels "$FOCUS0" "$FOCUS1" "$box")"
  [[ "$n" =~ ^[0-9]+$ ]] || e2e_fail "could not compare the check boxes: $n"
  ((n > 0)) || e2e_fail "Tab changed nothing in the check box at $box; see keys-focus-*.png"
done
e2e_log "ok   the focus frame moves from the first check box to the second with Tab"

# ---- Space: the check box and its jumper ------------------------------------------------------
xdotool key space
wait_jumper keys-space 40 42 "$GREY" "Space on '1MHz input to Ctr 1'"
e2e_log "ok   Space unticks the check box and CLKx1 opens"

# ---- Esc: as Done ------------------------------------------------------------------------------
xdotool key Escape
e2e_wait_until 10 is_hidden "$POPUP" || e2e_fail "Esc left '$CFG' open"
e2e_log "ok   Esc closes the popup"

open_by_keys "$CFG" c
wait_jumper keys-reopened 40 42 "$GREY" "'$CFG' opened again"
e2e_log "ok   opened again, CLKx1 is still open"
# The focus came back to the check box it left, with its frame: Space ticks it again.
xdotool key space
wait_jumper keys-reticked 40 42 "$MAROON" "Space in '$CFG' opened again"
n="$(e2e_diff_pixels "$FOCUS1" "$E2E_WORKDIR/keys-reticked.png" "$CFG_CHECK1")"
((n == 0)) || e2e_fail "the ticked, focused check box does not look as it did before; see keys-reticked.png"
e2e_log "ok   the focus and its frame are back on '1MHz input to Ctr 1'; Space closes CLKx1 again"
xdotool key Escape
e2e_wait_until 10 is_hidden "$POPUP" || e2e_fail "Esc left '$CFG' open the second time"

# ---- Alt+S, T: another setting, changed with Space at once --------------------------------------
open_by_keys "$CTR" t
xdotool key space
wait_jumper keys-ienctr 16 28 "$MAROON" "Space on 'Enable Ctr A2 Interrupt'"
e2e_log "ok   Space in '$CTR' closes IEN4"
xdotool key Escape
e2e_wait_until 10 is_hidden "$POPUP" || e2e_fail "Esc left '$CTR' open"

if [[ -n "${KEYBOARD_SHOTS_DIR:-}" ]]; then
  mkdir -p "$KEYBOARD_SHOTS_DIR"
  cp -f "$E2E_WORKDIR"/keys-*.png "$KEYBOARD_SHOTS_DIR"/
fi
kill -0 "$APP_PID" 2>/dev/null || e2e_fail "program is no longer running; log: $(cat "$E2E_WORKDIR/app.log")"
e2e_pass
