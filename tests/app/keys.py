"""Presses KEYS in the focused window of APP as a user does (a key name as X names it, "Control+n" for
a chord, "none" for no key), then waits until the accessible named NAME is "shown" or "gone".

Usage: keys.py APP KEYS shown|gone NAME. Gives up after 20 s.
"""
import sys
import time

import pyatspi

from desktop_tree import PATIENCE_SECONDS, find_in

KEYSYMS = {"Escape": 0xFF1B, "Return": 0xFF0D, "n": 0x006E, "comma": 0x002C}
# Modifiers are held by locking their X mask around the key.
MODIFIER_MASKS = {"Control": 1 << 2}


def press(keys):
    if keys == "none":
        return
    *held, key = keys.split("+")
    mask = sum(MODIFIER_MASKS[modifier] for modifier in held)
    if mask:
        pyatspi.Registry.generateKeyboardEvent(mask, None, pyatspi.KEY_LOCKMODIFIERS)
    pyatspi.Registry.generateKeyboardEvent(KEYSYMS[key], None, pyatspi.KEY_SYM)
    if mask:
        pyatspi.Registry.generateKeyboardEvent(mask, None, pyatspi.KEY_UNLOCKMODIFIERS)


def main():
    app_name, keys, state, name = sys.argv[1:5]
    press(keys)
    deadline = time.monotonic() + PATIENCE_SECONDS
    while time.monotonic() < deadline:
        if (find_in(app_name, name) is not None) == (state == "shown"):
            return 0
        time.sleep(0.1)
    print(f"keys.py: after {keys}, {name!r} is not {state} in {app_name}", file=sys.stderr)
    return 1


sys.exit(main())
