"""Looks for TEXTS in everything APP's accessibility tree says: every node's name and description,
and the text of every node that has one, as a screen reader could read them out.

Usage: tree-texts.py APP none|all TEXT... With "none", succeeds when no node says any of TEXTS now;
with "all", waits until each of TEXTS is said somewhere (20 s at most). Prints what it found against it.
"""
import sys
import time

from desktop_tree import PATIENCE_SECONDS, application, text_of


def said(node):
    texts = [node.name or "", node.description or ""]
    try:
        texts.append(text_of(node))
    except NotImplementedError:
        pass
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            texts.extend(said(child))
    return texts


def found(app_name, wanted):
    app = application(app_name)
    everything = said(app) if app is not None else []
    return {text for text in wanted if any(text in spoken for spoken in everything)}


def main():
    app_name, mode, *wanted = sys.argv[1:]
    if mode == "none":
        shown = found(app_name, wanted)
        if shown:
            print(f"tree-texts.py: {app_name} says {sorted(shown)}", file=sys.stderr)
        return 1 if shown else 0
    deadline = time.monotonic() + PATIENCE_SECONDS
    while time.monotonic() < deadline:
        missing = set(wanted) - found(app_name, wanted)
        if not missing:
            return 0
        time.sleep(0.2)
    print(f"tree-texts.py: {app_name} never says {sorted(missing)}", file=sys.stderr)
    return 1


sys.exit(main())
