"""Waits until the window of APP is where a link should have taken it: at the PLACE named NAME (its
tab in the switcher selected, and a page of that name beside it), with only its tab NAME "selected"
(a place whose page has a longer title), with the accessible named NAME "shown" (a dialog's text, a
notice), or with it "focused".

Usage: place.py APP place|selected|shown|focused NAME. Gives up after 20 s.
"""
import sys
import time

import pyatspi
from gi.repository import GLib

from desktop_tree import PATIENCE_SECONDS, application

BUTTONS = {pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_PAGE_TAB}


def nodes(node):
    yield node
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield from nodes(child)


def reached(app, state, name):
    named = [node for node in nodes(app) if node.name == name]
    content = [node for node in named if node.getRole() not in BUTTONS]
    if state in ("place", "selected"):
        tabs = [node for node in named if node.getRole() == pyatspi.ROLE_PAGE_TAB]
        selected = tabs and all(tab.getState().contains(pyatspi.STATE_SELECTED) for tab in tabs)
        return selected and (content or state == "selected")
    if state == "focused":
        return any(node.getState().contains(pyatspi.STATE_FOCUSED) for node in content)
    return bool(content)


def main():
    app_name, state, name = sys.argv[1:4]
    deadline = time.monotonic() + PATIENCE_SECONDS
    while time.monotonic() < deadline:
        app = application(app_name)
        try:
            if app is not None and reached(app, state, name):
                return 0
        except GLib.GError:
            # A page rebuilt while it was being read: its old nodes are gone; read the new one.
            pass
        time.sleep(0.1)
    print(f"place.py: {name!r} is not {state} in {app_name}", file=sys.stderr)
    return 1


sys.exit(main())
