"""Waits until the accessible labelled NAME in the application APP reads TEXT, as a screen reader reads it.

Usage: week-total.py APP NAME TEXT. Gives up after 20 s, printing what it read last.
"""
import sys
import time

import pyatspi


def find(node, name):
    if node.name == name:
        return node
    for index in range(node.childCount):
        found = find(node.getChildAtIndex(index), name)
        if found is not None:
            return found
    return None


def read(application, name):
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        candidate = desktop.getChildAtIndex(index)
        if candidate is not None and candidate.name == application:
            found = find(candidate, name)
            if found is not None:
                text = found.queryText()
                # GTK 4.8 reads an end offset of -1 as an empty range: ask for every character.
                return text.getText(0, text.characterCount)
    return None


def main():
    application, name, expected = sys.argv[1:4]
    deadline = time.monotonic() + 20
    shown = None
    while time.monotonic() < deadline:
        shown = read(application, name)
        if shown == expected:
            return 0
        time.sleep(0.1)
    print(f"week-total.py: {name!r} in {application} reads {shown!r}, not {expected!r}", file=sys.stderr)
    return 1


sys.exit(main())
