"""Drives APP through its accessibility tree as a user does, one step after another, each waiting
until what it needs is there:
  press NAME        presses the control named NAME (a button, or a tab of the switcher)
  type NAME TEXT    types TEXT into the text field named NAME, in place of what it held
  shown NAME        waits until something named NAME is there
  gone NAME         waits until nothing named NAME is there
  focused NAME      waits until the control named NAME has the focus

Usage: steps.py APP STEP ARGUMENTS [STEP ARGUMENTS]... Gives up after 20 s at a step, saying which.
"""
import sys
import time

import pyatspi

from desktop_tree import PATIENCE_SECONDS, application, type_into

DRIVER = "steps.py"
ARITY = {"press": 1, "type": 2, "shown": 1, "gone": 1, "focused": 1}


def nodes(node):
    yield node
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield from nodes(child)


def named(app_name, name):
    app = application(app_name)
    return [node for node in nodes(app) if node.name == name] if app is not None else []


def pressable(node):
    if not node.getState().contains(pyatspi.STATE_VISIBLE):
        return False
    if node.getRole() == pyatspi.ROLE_PAGE_TAB:
        return True
    try:
        return node.queryAction().nActions > 0
    except NotImplementedError:
        return False


# A tab of the switcher has no action of its own: it takes the focus and a press of Space, as from
# the keyboard. Anything else is pressed by its first action.
def press_node(node):
    if node.getRole() == pyatspi.ROLE_PAGE_TAB:
        node.queryComponent().grabFocus()
        pyatspi.Registry.generateKeyboardEvent(0x20, None, pyatspi.KEY_SYM)
    else:
        node.queryAction().doAction(0)


def reached(app_name, step, name):
    found = named(app_name, name)
    if step == "press":
        targets = [node for node in found if pressable(node)]
        if targets:
            press_node(targets[0])
        return bool(targets)
    if step == "focused":
        return any(node.getState().contains(pyatspi.STATE_FOCUSED) for node in found)
    if step == "gone":
        return not found
    return bool(found)


def run(app_name, step, arguments):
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
