#!/usr/bin/python3
"""What a screen reader finds in the running program, read over the real accessibility bus.

Run by accessibility.sh once the main window shows, with the bus, the display and the pointer's
resting place given. It walks the program's tree as a screen reader does, clicks where the tree
says the controls are (xdotool, real X input), and checks the names, roles and states it reads
before and after, and the announcement a jumper makes when it toggles.

Usage: atspi_check.py APP_NAME BOARD_X BOARD_Y REST_X REST_Y TREE_OUT
"""

import subprocess
import sys
import time
from collections import Counter

import pyatspi
from gi.repository import GLib

TIMEOUT_S = 20
DIO = "DIO Interrupt Enable"
# The circles on the board, in board coordinates (left, top, width, height), by setting.
CIRCLES = {
    "Counter Interrupt Enable": [(81, 4, 48, 25)],
    DIO: [(348, 21, 17, 25), (449, 17, 17, 25), (640, 17, 17, 25), (549, 18, 17, 25)],
    "Counter Configuration": [(115, 47, 17, 49), (115, 97, 17, 50), (115, 148, 17, 50)],
}


def log(message):
    print(f"[atspi] {message}", flush=True)


def fail(message):
    print(f"[atspi] FAIL: {message}", file=sys.stderr, flush=True)
    sys.exit(1)


def wait_for(condition, what, timeout=TIMEOUT_S):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            fail(f"timed out waiting for {what}")
        time.sleep(0.2)


def fresh(node):
    # The client library may keep what it read earlier; states must be read anew.
    node.clear_cache()
    return node


def states(node):
    return {pyatspi.stateToString(s) for s in fresh(node).getState().getStates()}


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def find_all(root, role, name=None):
    return [n for n in walk(root) if n.getRoleName() == role and (name is None or n.name == name)]


def find_one(root, role, name):
    found = find_all(root, role, name)
    if len(found) != 1:
        fail(f"expected one {role} '{name}', found {len(found)}")
    return found[0]


def extents(node):
    e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def click(node, rest):
    x, y, w, h = extents(node)
    subprocess.run(["xdotool", "mousemove", str(x + w // 2), str(y + h // 2)], check=True)
    time.sleep(0.3)  # the hover opens a popup first, as it does for a person
    subprocess.run(["xdotool", "click", "1"], check=True)
    subprocess.run(["xdotool", "mousemove", *map(str, rest)], check=True)


def shown_frame(app, name):
    for frame in find_all(app, "frame", name):
        if "showing" in states(frame):
            return frame
    return None


def describe(node, depth=0, lines=None):
    lines = [] if lines is None else lines
    shown = sorted(states(node) & {"pressed", "checked", "checkable", "showing", "focused"})
    lines.append(f"{'  ' * depth}{node.getRoleName()} '{node.name}' [{' '.join(shown)}]")
    for child in node:
        if child is not None:
            describe(child, depth + 1, lines)
    return lines


def main():
    app_name, board_x, board_y, rest_x, rest_y, tree_out = sys.argv[1:7]
    board_x, board_y = int(board_x), int(board_y)
    rest = (int(rest_x), int(rest_y))
    desktop = pyatspi.Registry.getDesktop(0)
    app = wait_for(lambda: next((a for a in desktop if a is not None and a.name == app_name), None),
                   f"'{app_name}' on the accessibility bus")
    main_frame = wait_for(lambda: shown_frame(app, "Setup"), "the main window as a frame")

    # ---- The board: one button per circle, named by its setting, where the circle is drawn ----
    buttons = [b for b in find_all(main_frame, "push button") if "showing" in states(b)]
    names = Counter(b.name for b in buttons)
    expected = Counter({name: len(places) for name, places in CIRCLES.items()})
    if names != expected:
        fail(f"the board's buttons are {dict(names)}, expected {dict(expected)}")
    for b in buttons:
        place = extents(b)
        laid_out = [(board_x + l, board_y + t, w, h) for l, t, w, h in CIRCLES[b.name]]
        if place not in laid_out:
            fail(f"button '{b.name}' is at {place}, not over one of its circles {laid_out}")
        if "pressed" in states(b):
            fail(f"button '{b.name}' is pressed before anything was pinned")
    log(f"ok   {len(buttons)} buttons over the circles, named by their settings, none pressed")

    # ---- A click pins the DIO popup: its four buttons read as pressed, the others not ----
    click(next(b for b in buttons if b.name == DIO), rest)
    popup = wait_for(lambda: shown_frame(app, DIO), f"the '{DIO}' popup as a frame")

    def pressed_names():
        return Counter(b.name for b in buttons if "pressed" in states(b))

    wait_for(lambda: pressed_names() == Counter({DIO: 4}), f"the four '{DIO}' buttons to read as pressed")
    log(f"ok   the click pinned '{DIO}': its four buttons are pressed, the others not")

    # ---- The popup's contents: the label, the jumper named by it, the check box, the text ----
    find_one(popup, "label", "IENx")
    jumper = find_one(popup, "check box", "IENx")
    check = find_one(popup, "check box", "Enable C3 Interrupt")
    for name in ("Previous", "Next", "Done"):
        find_one(popup, "push button", name)
    texts = [t.queryText() for t in find_all(popup, "text")]
    if not any("Bit 3 on port C of each 8255" in t.getText(0, t.characterCount) for t in texts):
        fail("the popup's explanation is not readable as text")
    for node in (jumper, check):
        if "checked" in states(node):
            fail(f"'{node.name}' starts checked")
    log("ok   the popup lists the label, the jumper named 'IENx', its check box, the buttons and the text")

    # ---- A click on the drawn jumper: announced as checked; its check box follows ----
    heard = []

    def on_event(event):
        heard.append((event.source.getRoleName(), event.source.name, event.detail1))
        if ("check box", "IENx", 1) in heard:
            pyatspi.Registry.stop()

    def click_jumper():
        click(jumper, rest)
        return False

    pyatspi.Registry.registerEventListener(on_event, "object:state-changed:checked")
    GLib.timeout_add(300, click_jumper)
    GLib.timeout_add_seconds(TIMEOUT_S, lambda: pyatspi.Registry.stop() or False)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(on_event, "object:state-changed:checked")
    if ("check box", "IENx", 1) not in heard:
        fail(f"no 'checked' announcement from the jumper 'IENx'; heard {heard}")
    wait_for(lambda: "checked" in states(jumper) and "checked" in states(check),
             "the jumper and its check box to read as checked")
    log(f"ok   the jumper announced 'checked' and reads checked, as does its check box; heard {heard}")

    with open(tree_out, "w") as out:
        out.write("\n".join(describe(app)) + "\n")

    # ---- Done: the popup goes and the buttons are released ----
    click(find_one(popup, "push button", "Done"), rest)
    wait_for(lambda: shown_frame(app, DIO) is None, f"the '{DIO}' popup to close")
    wait_for(lambda: not pressed_names(), "the buttons to be released")
    log("ok   Done closed the popup and released the buttons")


if __name__ == "__main__":
    main()
