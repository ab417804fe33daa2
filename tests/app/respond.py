"""Answers the dialog APP shows by pressing its response labelled LABEL, as a user clicks it.
libadwaita 1.2 names a dialog's response buttons twice over ("Cancel Cancel") and keeps two rows of
them (side by side, and stacked for a narrow dialog) that answer alike: the button pressed is the
first holding a label that says LABEL.

Usage: respond.py APP LABEL. Gives up after 20 s.
"""
import sys
import time

import pyatspi

from desktop_tree import PATIENCE_SECONDS, application


def response(node, label):
    if node.getRole() == pyatspi.ROLE_PUSH_BUTTON:
        for index in range(node.childCount):
            child = node.getChildAtIndex(index)
            if child is not None and child.getRole() == pyatspi.ROLE_LABEL and child.name == label:
                return node
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        found = response(child, label) if child is not None else None
        if found is not None:
            return found
    return None


def main():
    app_name, label = sys.argv[1:3]
    deadline = time.monotonic() + PATIENCE_SECONDS
    while time.monotonic() < deadline:
        app = application(app_name)
        button = response(app, label) if app is not None else None
        if button is not None:
            button.queryAction().doAction(0)
            return 0
        time.sleep(0.1)
    print(f"respond.py: no response {label!r} shown in {app_name}", file=sys.stderr)
    return 1


sys.exit(main())
