"""Drives APP through its accessibility tree as a user does, one step after another, each waiting
until what it needs is there:
  press NAME        presses the button named NAME
  key KEYS          presses KEYS in the focused window ("Alt+3" for a chord)
  type NAME TEXT    types TEXT into the text field named NAME, in place of what it held
  shown NAME        waits until something named NAME is there
  gone NAME         waits until nothing named NAME is there
  focused NAME      waits until the control named NAME has the focus

Usage: steps.py APP STEP ARGUMENTS [STEP ARGUMENTS]... Gives up after 20 s at a step, saying which.
"""
import sys
import time

import pyatspi
from gi.repository import GLib

from desktop_tree import PATIENCE_SECONDS, application, type_into

DRIVER = "steps.py"
KEYSYMS = {"1": 0x31, "2": 0x32, "3": 0x33, "4": 0x34, "Return": 0xFF0D, "Escape": 0xFF1B}
# Modifiers are held by locking their X mask around the key.
MODIFIER_MASKS = {"Control": 1 << 2, "Alt": 1 << 3}
ARITY = {"key": 1, "press": 1, "type": 2, "shown": 1, "gone": 1, "focused": 1}


# A window that closes while it is walked takes its nodes with it: they are passed over, and the
# step looks again.
def nodes(node):
    yield node
    try:
        children = [node.getChildAtIndex(index) for index in range(node.childCount)]
    except GLib.GError:
        return
    for child in children:
        if child is not None:
            yield from nodes(child)


def named(app_name, name):
    app = application(app_name)
    return [node for node in nodes(app) if node.name == name] if app is not None else []


def pressable(node):
    if not node.getState().contains(pyatspi.STATE_VISIBLE):
        return False
    try:
        return node.queryAction().nActions > 0
    except NotImplementedError:
        return False


def press_keys(keys):
    *held, key = keys.split("+")
    mask = sum(MODIFIER_MASKS[modifier] for modifier in held)
    if mask:
        pyatspi.Registry.generateKeyboardEvent(mask, None, pyatspi.KEY_LOCKMODIFIERS)
    pyatspi.Registry.generateKeyboardEvent(KEYSYMS[key], None, pyatspi.KEY_SYM)
    if mask:
        pyatspi.Registry.generateKeyboardEvent(mask, None, pyatspi.KEY_UNLOCKMODIFIERS)


def reached(app_name, step, name):
    try:
        return reached_now(app_name, step, name)
    except GLib.GError:
        return False


def reached_now(app_name, step, name):
    found = named(app_name, name)
    if step == "press":
        targets = [node for node in found if pressable(node)]
        if targets:
            targets[0].queryAction().doAction(0)
        return bool(targets)
    if step == "focused":
        return any(node.getState().contains(pyatspi.STATE_FOCUSED) for node in found)
    if step == "gone":
        return not found
    return bool(found)


def run(app_name, step, arguments):
    if step == "key":
        press_keys(arguments[0])
        return True
    if step == "type":
        type_into(app_name, arguments[0], arguments[1], DRIVER)
        return True
    deadline = time.monotonic() + PATIENCE_SECONDS
    while time.monotonic() < deadline:
        if reached(app_name, step, arguments[0]):
            return True
        time.sleep(0.1)
    return False


def main():
    app_name, words = sys.argv[1], sys.argv[2:]
    while words:
        step = words[0]
        arguments = words[1 : 1 + ARITY[step]]
        if not run(app_name, step, arguments):
            print(f"{DRIVER}: {step} {arguments!r} did not happen in {app_name}", file=sys.stderr)
            for node in named(app_name, arguments[0]):
                print(f"{DRIVER}: found {node.getRoleName()} {node.getState().getStates()}", file=sys.stderr)
            return 1
        words = words[1 + ARITY[step] :]
    return 0


sys.exit(main())
