#!/usr/bin/env bash
# What a person sees, pixel for pixel: starts the real program under a private Xvfb with openbox
# and takes a screenshot of each scene below once the screen has stopped changing. Painting may
# get faster or take another path; the pictures must not change.
#
#   screens.sh APP DIR            saves the scenes as DIR/<scene>.png
#   screens.sh --compare APP DIR  takes them again and counts the pixels that differ from
#                                 DIR/<scene>.png; fails unless every scene has 0
#   --scale 2 (before APP)        the program on the same screen scaled by 2, where the card is
#                                 wider than the window: its own scenes (see below)
#
# Scenes: the start with the help window over the main window; the main window alone; the DIO
# group lit by the pointer, with its preview popup; each group's popup pinned by a click, and the
# DIO one again once the main window is active; the help window opened again from the Help menu.
# Scaled: the main window, the card from its left edge and a scroll bar under it; the card
# scrolled to its far end by the wheel; the DIO popup opened from the Settings menu.
set -euo pipefail

# shellcheck source=tests/e2e/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

compare=0
scale=""
while [[ "${1:-}" == --* ]]; do
  case "$1" in
    --compare) compare=1 ;;
    --scale) scale="$2"; shift ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
if [[ $# -ne 2 ]]; then
  echo "usage: $0 [--compare] <path-to-settings-binary> <dir>" >&2
  exit 2
fi
DIR="$(mkdir -p "$2" && cd "$2" && pwd)"
e2e_take_app "$1"
e2e_init "screens${scale:+-x$scale}"

if [[ -n "$scale" ]]; then
  SCENES=(main scrolled popup-dio)
  E2E_APP_ENV=("QT_SCALE_FACTOR=$scale")
else
  SCENES=(start main lit popup-counter-interrupt popup-dio popup-dio-inactive popup-counter-config help)
fi

# Highlight rectangles in board coordinates: name left top width height.
IEN0="IEN0Highlight 348 21 17 25"
IENCTR="IENCTRHighlight 81 4 48 25"
BOARD1="BoardHighlight1 115 47 17 49"

hover() { # name left top w h
  xdotool mousemove "$((BOARD_X + $2 + $4 / 2))" "$((BOARD_Y + $3 + $5 / 2))"
}
park() { xdotool mousemove "$SPOT_X" "$SPOT_Y"; }
visible() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }

# Screenshots until two in a row, a moment apart, are the same; the last one becomes
# $E2E_WORKDIR/<scene>.png.
settled_shot() { # scene
  local out="$E2E_WORKDIR/$1.png" prev="$E2E_WORKDIR/.settle.png" n
  local deadline=$((SECONDS + 15))
  import -silent -window root "$prev"
  while :; do
    sleep 0.4
    import -silent -window root "$out"
    n="$(compare -metric AE "$prev" "$out" null: 2>&1 || true)"
    [[ "$n" == 0 ]] && break
    ((SECONDS < deadline)) || e2e_fail "scene '$1' never stopped changing ($n pixels); see $1.png"
    cp -f "$out" "$prev"
  done
  e2e_log "scene $1 taken"
}

# Closes a window of the program the way its close box would (Alt+F4 in openbox), once it is
# the active window.
close_window() { # caption
  local id attempt
  id="$(e2e_wait_window "$1" 10)" || e2e_fail "no window '$1' to close"
  for attempt in 1 2 3 4 5; do
    xdotool windowactivate --sync "$id" 2>/dev/null || true
    if [[ "$(xdotool getactivewindow 2>/dev/null)" == "$id" ]]; then
      xdotool key --clearmodifiers alt+F4
      e2e_wait_until 3 e2e_window_gone "$1" && return 0
    fi
    sleep 0.3
  done
  e2e_fail "window '$1' did not close"
}

# Pins a group's popup with a click on one of its circles, takes the scene with the pointer
# parked again, and closes the popup. With a second scene name, also takes the scene after a
# click on the main window has made the popup inactive (its circles go to the hover look).
pinned_popup() { # scene inactive-scene|- caption highlight...
  local scene="$1" inactive="$2" caption="$3"
  shift 3
  hover "$@"
  e2e_wait_until 10 visible "$caption" || e2e_fail "hovering $1 showed no '$caption'"
  xdotool click 1
  park
  sleep 0.5
  visible "$caption" || e2e_fail "'$caption' closed although its circle was clicked"
  settled_shot "$scene"
  if [[ "$inactive" != - ]]; then
    xdotool click 1
    settled_shot "$inactive"
  fi
  close_window "$caption"
}

# The program scaled: the card is wider than the window, which scrolls.
scaled_scenes() {
  e2e_start_x 1280x1024x24
  e2e_launch
  # White, below the heading and above the card.
  SPOT_X=$((MAIN_X + 10))
  SPOT_Y=$((MAIN_Y + 200))
  park
  e2e_dismiss_help
  settled_shot main
  # The wheel over the card scrolls the window across, to the card's far end and no further.
  xdotool mousemove "$((MAIN_X + MAIN_W / 2))" "$((MAIN_Y + MAIN_H / 2))"
  xdotool click --repeat 30 --delay 30 5
  park
  settled_shot scrolled
  xdotool windowactivate --sync "$MAIN" 2>/dev/null || true
  xdotool key alt+s
  sleep 0.5
  xdotool key i
  e2e_wait_until 10 visible "DIO Interrupt Enable" || e2e_fail "Alt+S, I showed no popup"
  settled_shot popup-dio
  close_window "DIO Interrupt Enable"
}

if [[ -n "$scale" ]]; then
  scaled_scenes
else
e2e_start_x 1280x1024x24
e2e_launch
SPOT_X=$((MAIN_X + 10))
SPOT_Y=$((MAIN_Y + MAIN_H - 10))
park
e2e_wait_window "$E2E_HELP_CAPTION" 20 >/dev/null || e2e_fail "the help window did not open by itself"
settled_shot start

e2e_dismiss_help
e2e_wait_until 20 e2e_board_found || e2e_fail "board not found on screen; see startup.png"
settled_shot main

# shellcheck disable=SC2086
hover $IEN0
e2e_wait_until 10 visible "DIO Interrupt Enable" || e2e_fail "hovering IEN0 showed no popup"
settled_shot lit
park
e2e_wait_until 10 e2e_window_gone "DIO Interrupt Enable" || e2e_fail "the preview popup stayed open"

# shellcheck disable=SC2086
pinned_popup popup-counter-interrupt - "Counter Interrupt Enable" $IENCTR
# shellcheck disable=SC2086
pinned_popup popup-dio popup-dio-inactive "DIO Interrupt Enable" $IEN0
# shellcheck disable=SC2086
pinned_popup popup-counter-config - "Counter Configuration" $BOARD1

# Help > How to use this program.
xdotool windowactivate --sync "$MAIN" 2>/dev/null || true
xdotool key --window "$MAIN" alt+h
sleep 0.5
xdotool key o
e2e_wait_until 10 visible "$E2E_HELP_CAPTION" || e2e_fail "Help > How to use this program showed nothing"
settled_shot help
fi

failures=0
for scene in "${SCENES[@]}"; do
  if ((compare)); then
    [[ -f "$DIR/$scene.png" ]] || e2e_fail "no reference $DIR/$scene.png"
    n="$(compare -metric AE "$DIR/$scene.png" "$E2E_WORKDIR/$scene.png" "$E2E_WORKDIR/$scene-diff.png" 2>&1 || true)"
    [[ "$n" =~ ^[0-9]+$ ]] || e2e_fail "could not compare $scene: $n"
    if ((n == 0)); then
      e2e_log "ok   $scene: 0 pixels differ"
    else
      e2e_log "BAD  $scene: $n pixels differ (see $scene.png and $scene-diff.png)"
      failures=$((failures + 1))
    fi
  else
    cp -f "$E2E_WORKDIR/$scene.png" "$DIR/$scene.png"
  fi
done
((failures == 0)) || e2e_fail "$failures scene(s) differ from $DIR"
((compare)) || e2e_log "scenes saved in $DIR"
e2e_pass
