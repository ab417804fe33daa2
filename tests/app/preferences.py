"""Changes a setting in APP's Preferences window as a user does: "choose NAME" clicks the toggle button
or switch named NAME; "type NAME TEXT" puts TEXT into the entry (or passcode entry) named
NAME. Then, with "press BUTTON", presses that button, and with a last TEXT, waits until a label of the
window says it.

Usage: preferences.py APP choose NAME [press BUTTON] [TEXT] | preferences.py APP type NAME TEXT [press BUTTON] [TEXT].
Gives up after 20 s, saying what it did not find.
"""
import sys
import time

import pyatspi

from desktop_tree import PATIENCE_SECONDS, application, press

DRIVER = "preferences.py"
# GTK 4.8 says a toggle button is a push button, and a switch a check box.
CHOICES = {pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON}
ENTRIES = {pyatspi.ROLE_TEXT, pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_ENTRY}


def find(node, name, roles):
    if node.name == name and node.getRole() in roles:
        return node
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        found = find(child, name, roles) if child is not None else None
        if found is not None:
            return found
    return None


def wait_for(app_name, name, roles):
    deadline = time.monotonic() + PATIENCE_SECONDS
    while time.monotonic() < deadline:
        app = application(app_name)
        found = find(app, name, roles) if app is not None else None
        if found is not None:
            return found
        time.sleep(0.1)
    print(f"{DRIVER}: no {name!r} in {app_name}", file=sys.stderr)
    sys.exit(1)


def label_saying(node, text):
    if node.getRole() == pyatspi.ROLE_LABEL and text in (node.name or ""):
        return node
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        found = label_saying(child, text) if child is not None else None
        if found is not None:
            return found
    return None


def says(app_name, text):
    deadline = time.monotonic() + PATIENCE_SECONDS
    while time.monotonic() < deadline:
        app = application(app_name)
        if app is not None and label_saying(app, text) is not None:
            return True
        time.sleep(0.1)
    print(f"{DRIVER}: {app_name} never says {text!r}", file=sys.stderr)
    return False


def main():
    app_name, how, name, *rest = sys.argv[1:]
    if how == "choose":
        wait_for(app_name, name, CHOICES).queryAction().doAction(0)
    else:
        text, *rest = rest
        wait_for(app_name, name, ENTRIES).queryEditableText().setTextContents(text)
    if rest[:1] == ["press"]:
        press(app_name, rest[1], DRIVER)
        rest = rest[2:]
    return 0 if not rest or says(app_name, rest[0]) else 1


sys.exit(main())
