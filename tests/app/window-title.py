"""Waits until one of APP's windows is titled TITLE, as a screen reader names a window: a child of the
application itself, not a button or label inside a window. Usage: window-title.py APP TITLE. Gives up
after 20 s, printing the titles it saw last.
"""
import sys
import time

from gi.repository import GLib

from desktop_tree import PATIENCE_SECONDS, application


def titles(app_name):
    app = application(app_name)
    if app is None:
        return []
    try:
        windows = [app.getChildAtIndex(index) for index in range(app.childCount)]
        return [window.name for window in windows if window is not None]
    except GLib.GError:
        # A window closed while it was read: look again.
        return []


def main():
    app_name, title = sys.argv[1:3]
    deadline = time.monotonic() + PATIENCE_SECONDS
    seen = []
    while time.monotonic() < deadline:
        seen = titles(app_name)
        if title in seen:
            return 0
        time.sleep(0.1)
    print(f"window-title.py: no window of {app_name} is titled {title!r}, only {seen!r}", file=sys.stderr)
    return 1


sys.exit(main())
