"""Waits until the accessible labelled NAME in the application APP reads TEXT, as a screen reader reads it.

Usage: week-total.py APP NAME TEXT. Gives up after 20 s, printing what it read last.
"""
import sys
import time

from desktop_tree import PATIENCE_SECONDS, find_in, text_of


def main():
    application, name, expected = sys.argv[1:4]
    deadline = time.monotonic() + PATIENCE_SECONDS
    shown = None
    while time.monotonic() < deadline:
        found = find_in(application, name)
        shown = text_of(found) if found is not None else None
        if shown == expected:
            return 0
        time.sleep(0.1)
    print(f"week-total.py: {name!r} in {application} reads {shown!r}, not {expected!r}", file=sys.stderr)
    return 1


sys.exit(main())
