"""Logs a Diff through the Log a Diff dialog of APP as a user does: opens it (OPEN is "button" for the
window's "Log a Diff" button, "open" when a link opened it already, "enter" for that and Enter in
place of Save), types AMOUNT and LABEL into the fields named by their captions, then presses Save.
With REFUSAL, waits for the dialog to show that reason instead.

Usage: log-a-diff.py APP OPEN AMOUNT LABEL [REFUSAL]. Gives up after 20 s, saying what it did not find.
"""
import sys

import pyatspi

from desktop_tree import press, type_into, wait_for

DRIVER = "log-a-diff.py"


def main():
    app_name, how, amount, label = sys.argv[1:5]
    if how == "button":
        press(app_name, "Log a Diff", DRIVER)
    type_into(app_name, "Would have cost", amount, DRIVER)
    type_into(app_name, "Label", label, DRIVER)
    if how == "enter":
        # Enter in the amount, where the dialog opens, saves as the dialog's default button.
        pyatspi.Registry.generateKeyboardEvent(0xFF0D, None, pyatspi.KEY_SYM)
    else:
        press(app_name, "Save", DRIVER)
    if len(sys.argv) > 5:
        wait_for(app_name, sys.argv[5], pyatspi.ROLE_LABEL, DRIVER)
    return 0


sys.exit(main())
