"""The application's accessibility tree as a screen reader sees it: finding a node by its accessible
name (and role), waiting for one to appear, and reading its text. Shared by the desktop tests' drivers.
"""
import sys
import time

import pyatspi
from gi.repository import GLib

# How long a driver waits for the window to show what it looks for.
PATIENCE_SECONDS = 20


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        candidate = desktop.getChildAtIndex(index)
        if candidate is not None and candidate.name == name:
            return candidate
    return None


def find(node, name, role=None):
    try:
        if node.name == name and (role is None or node.getRole() == role):
            return node
        children = [node.getChildAtIndex(index) for index in range(node.childCount)]
    except GLib.GError:
        # The node went while it was read (a window closed, a page rebuilt): it holds nothing now.
        return None
    for child in children:
        if child is None:
            continue
        found = find(child, name, role)
        if found is not None:
            return found
    return None


def find_in(app_name, name, role=None):
    app = application(app_name)
    return find(app, name, role) if app is not None else None


def text_of(node):
    text = node.queryText()
    # GTK 4.8 reads an end offset of -1 as an empty range: ask for every character.
    return text.getText(0, text.characterCount)


def wait_for(app_name, name, role=None, driver="desktop_tree"):
    deadline = time.monotonic() + PATIENCE_SECONDS
    while time.monotonic() < deadline:
        found = find_in(app_name, name, role)
        if found is not None:
            return found
        time.sleep(0.1)
    print(f"{driver}: no {name!r} in {app_name}", file=sys.stderr)
    sys.exit(1)


def press(app_name, name, driver="desktop_tree"):
    wait_for(app_name, name, pyatspi.ROLE_PUSH_BUTTON, driver).queryAction().doAction(0)


def type_into(app_name, name, text, driver="desktop_tree"):
    wait_for(app_name, name, pyatspi.ROLE_TEXT, driver).queryEditableText().setTextContents(text)
