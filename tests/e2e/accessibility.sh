#!/usr/bin/env bash
# What a screen reader finds, for real: a private session bus whose accessibility bus (at-spi2)
# the program joins, a private Xvfb, and atspi_check.py reading the program's tree with pyatspi
# while it clicks with xdotool: the circles as buttons named by their settings (pressed while their
# popup is pinned), the jumpers as check boxes named by their labels, announced when they toggle,
# the popup's check boxes and text.
#
# Set ATSPI_TREE_OUT to a file to keep the tree as read after the jumper's click.
set -euo pipefail

# shellcheck source=tests/e2e/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_take_app "$@"
e2e_init accessibility

# The Debian package's module, whatever python3 comes first on the PATH.
PYTHON=/usr/bin/python3
"$PYTHON" -c 'import pyatspi' 2>/dev/null || e2e_fail "$PYTHON cannot import pyatspi (python3-pyatspi)"

e2e_start_x 1280x1024x24

# A session bus of our own. The accessibility bus is started from it on demand (at-spi2-core's
# launcher), and its processes end when this bus does.
: >"$E2E_WORKDIR/bus-address"
"$(command -v dbus-daemon)" --session --nofork --nopidfile --print-address=3 \
  3>"$E2E_WORKDIR/bus-address" >"$E2E_WORKDIR/dbus.log" 2>&1 </dev/null &
e2e_track $!
e2e_wait_until 10 grep -q . "$E2E_WORKDIR/bus-address" || e2e_fail "the session bus did not start"
DBUS_SESSION_BUS_ADDRESS="$(head -n1 "$E2E_WORKDIR/bus-address")"
export DBUS_SESSION_BUS_ADDRESS
e2e_log "session bus at $DBUS_SESSION_BUS_ADDRESS"

# Qt joins the accessibility bus when a screen reader asks for it; nothing here asks but the test.
E2E_APP_ENV=(QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
e2e_start_main

"$PYTHON" "$(dirname "${BASH_SOURCE[0]}")/atspi_check.py" Settings "$BOARD_X" "$BOARD_Y" "$SPOT_X" "$SPOT_Y" \
  "$E2E_WORKDIR/atspi-tree.log" || e2e_fail "the accessibility tree is not as expected (see above)"
if [[ -n "${ATSPI_TREE_OUT:-}" ]]; then cp -f "$E2E_WORKDIR/atspi-tree.log" "$ATSPI_TREE_OUT"; fi

kill -0 "$APP_PID" 2>/dev/null || e2e_fail "program is no longer running; log: $(cat "$E2E_WORKDIR/app.log")"
e2e_pass
