"""Types PASSCODE into APP's lock page as a user does, once the page takes a try (after the wait a
refusal costs), and gives it with HOW: "enter" for the Enter key in the entry, "button" for the Unlock
button. With REFUSAL, waits for the page to show that line.

Usage: unlock.py APP PASSCODE enter|button [REFUSAL]. Gives up after 20 s, saying what it did not find.
"""
import sys
import time

import pyatspi

from desktop_tree import PATIENCE_SECONDS, press, wait_for

DRIVER = "unlock.py"


def wait_until_sensitive(node):
    deadline = time.monotonic() + PATIENCE_SECONDS
    while not node.getState().contains(pyatspi.STATE_SENSITIVE):
        if time.monotonic() > deadline:
            print(f"{DRIVER}: the passcode's entry never took a try", file=sys.stderr)
            sys.exit(1)
        time.sleep(0.1)


def main():
    app_name, passcode, how = sys.argv[1:4]
    entry = wait_for(app_name, "Passcode", pyatspi.ROLE_PASSWORD_TEXT, DRIVER)
    wait_until_sensitive(entry)
    entry.queryEditableText().setTextContents(passcode)
    if how == "enter":
        pyatspi.Registry.generateKeyboardEvent(0xFF0D, None, pyatspi.KEY_SYM)
    else:
        press(app_name, "Unlock", DRIVER)
    if len(sys.argv) > 4:
        wait_for(app_name, sys.argv[4], pyatspi.ROLE_LABEL, DRIVER)
    return 0


sys.exit(main())
