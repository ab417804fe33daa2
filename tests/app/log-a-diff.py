"""Logs a Diff through the Log a Diff dialog of APP as a user does: opens it (OPEN is "button" for the
window's "Log a Diff" button, "open" when a link opened it already, "enter" for that and Enter in
place of Save), types AMOUNT and LABEL into the fields named by their captions, with --category presses
the category's tile named NAME, with --use-pick takes the time the When picker holds (opened before by
--open-picker, which stops there), then presses Save. With REFUSAL, waits for the dialog to show that
reason instead.

Usage: log-a-diff.py APP [--category NAME] [--use-pick] OPEN AMOUNT LABEL [REFUSAL]
       log-a-diff.py APP --open-picker OPEN
Gives up after 20 s, saying what it did not find.
"""
import re
import sys
import time

import pyatspi

from desktop_tree import PATIENCE_SECONDS, press, text_of, type_into, wait_for

DRIVER = "log-a-diff.py"


# Waits until `holds()` is true, or says `why_not()` and ends the driver.
def wait_until(holds, why_not):
    deadline = time.monotonic() + PATIENCE_SECONDS
    while not holds():
        if time.monotonic() > deadline:
            print(f"{DRIVER}: {why_not()}", file=sys.stderr)
            sys.exit(1)
        time.sleep(0.1)


def open_picker(app_name):
    # GTK 4.8 names the menu button, and presses it through the button inside.
    picker = wait_for(app_name, "Pick the day and time", None, DRIVER)
    pressable = [picker.getChildAtIndex(i) for i in range(picker.childCount)] + [picker]
    pressable = [node for node in pressable if node is not None and node.queryAction().nActions > 0]
    pressable[0].queryAction().doAction(0)
    wait_for(app_name, "Use this time", pyatspi.ROLE_PUSH_BUTTON, DRIVER)


def use_pick(app_name):
    press(app_name, "Use this time", DRIVER)
    when = wait_for(app_name, "When", pyatspi.ROLE_TEXT, DRIVER)
    wait_until(lambda: re.fullmatch(r"\d{4}-\d\d-\d\dT\d\d:\d\d", text_of(when)),
               lambda: f"the picker wrote {text_of(when)!r} into When")


def choose_category(app_name, category):
    # GTK 4.8 gives a toggle button the role of a push button, pressed while it is on.
    tile = wait_for(app_name, category, pyatspi.ROLE_PUSH_BUTTON, DRIVER)
    tile.queryAction().doAction(0)
    wait_until(lambda: tile.getState().contains(pyatspi.STATE_PRESSED), lambda: f"the {category!r} tile stayed off")


def main():
    app_name, arguments = sys.argv[1], sys.argv[2:]
    category = None
    if arguments[:1] == ["--category"]:
        category, arguments = arguments[1], arguments[2:]
    picking = arguments[:1] == ["--use-pick"]
    opening_picker = arguments[:1] == ["--open-picker"]
    if picking or opening_picker:
        arguments = arguments[1:]
    how = arguments[0]
    if how == "button":
        press(app_name, "Log a Diff", DRIVER)
    if opening_picker:
        open_picker(app_name)
        return 0
    amount, label = arguments[1:3]
    if picking:
        use_pick(app_name)
    type_into(app_name, "Would have cost", amount, DRIVER)
    type_into(app_name, "Label", label, DRIVER)
    if category is not None:
        choose_category(app_name, category)
    if how == "enter":
        # Enter in the amount, where the dialog opens, saves as the dialog's default button.
        pyatspi.Registry.generateKeyboardEvent(0xFF0D, None, pyatspi.KEY_SYM)
    else:
        press(app_name, "Save", DRIVER)
    if len(arguments) > 3:
        wait_for(app_name, arguments[3], pyatspi.ROLE_LABEL, DRIVER)
    return 0


sys.exit(main())
