"""Waits until the History list of APP shows its rows in the order given: the names of the rows on
screen, read top to bottom, are the first of ROW... (at least three of them). A list view makes only
the rows on screen, so the rows further down are not there to read.

Usage: history-rows.py APP ROW... Gives up after 20 s, printing the rows it read last.
"""
import sys
import time

from desktop_tree import PATIENCE_SECONDS, find_in

LIST = "Weeks and their Diffs"


def names(node):
    if node.name:
        yield node.name
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield from names(child)


def main():
    app_name, expected = sys.argv[1], sys.argv[2:]
    wanted = set(expected)
    deadline = time.monotonic() + PATIENCE_SECONDS
    shown = []
    while time.monotonic() < deadline:
        found = find_in(app_name, LIST)
        if found is not None:
            shown = [name for name in names(found) if name in wanted]
            if len(shown) >= min(3, len(expected)) and shown == expected[: len(shown)]:
                return 0
        time.sleep(0.1)
    print(f"history-rows.py: the list shows {shown!r}, not the first of {expected!r}", file=sys.stderr)
    return 1


sys.exit(main())
