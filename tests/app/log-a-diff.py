"""Logs a Diff through the Log a Diff dialog of APP as a user does: opens it (OPEN is "button" for the
window's "Log a Diff" button, "open" when a link opened it already, "enter" for that and Enter in
place of Save), types AMOUNT and LABEL into the fields named by their captions, with --category presses
the category's tile named NAME, with --use-pick takes the time the When picker holds (opened before by
--open-picker, which stops there), then presses Save. With REFUSAL, waits for the dialog to show that
reason instead.

Usage: log-a-diff.py [--category NAME] [--use-pick] APP OPEN AMOUNT LABEL [REFUSAL]
       log-a-diff.py --open-picker APP OPEN
Gives up after 20 s, saying what it did not find.
"""
import re
import sys
import time

import pyatspi


def find(node, name, role):
    if node.name == name and role in (None, node.getRole()):
        return node
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is None:
            continue
        found = find(child, name, role)
        if found is not None:
            return found
    return None


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        candidate = desktop.getChildAtIndex(index)
        if candidate is not None and candidate.name == name:
            return candidate
    return None


def wait_for(app_name, name, role):
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        app = application(app_name)
        found = find(app, name, role) if app is not None else None
        if found is not None:
            return found
        time.sleep(0.1)
    print(f"log-a-diff.py: no {name!r} in {app_name}", file=sys.stderr)
    sys.exit(1)


def type_into(app_name, name, text):
    entry = wait_for(app_name, name, pyatspi.ROLE_TEXT)
    entry.queryEditableText().setTextContents(text)


def main():
    arguments = sys.argv[1:]
    category = None
    if arguments[:1] == ["--category"]:
        category, arguments = arguments[1], arguments[2:]
    use_pick = arguments[:1] == ["--use-pick"]
    open_picker = arguments[:1] == ["--open-picker"]
    if use_pick or open_picker:
        arguments = arguments[1:]
    app_name, how = arguments[:2]
    if how == "button":
        wait_for(app_name, "Log a Diff", pyatspi.ROLE_PUSH_BUTTON).queryAction().doAction(0)
    if open_picker:
        # GTK 4.8 names the menu button, and presses it through the button inside.
        picker = wait_for(app_name, "Pick the day and time", None)
        pressable = [picker.getChildAtIndex(i) for i in range(picker.childCount)] + [picker]
        pressable = [node for node in pressable if node is not None and node.queryAction().nActions > 0]
        pressable[0].queryAction().doAction(0)
        wait_for(app_name, "Use this time", pyatspi.ROLE_PUSH_BUTTON)
        return 0
    amount, label = arguments[2:4]
    if use_pick:
        wait_for(app_name, "Use this time", pyatspi.ROLE_PUSH_BUTTON).queryAction().doAction(0)
        when = wait_for(app_name, "When", pyatspi.ROLE_TEXT).queryText()
        deadline = time.monotonic() + 20
        written = lambda: when.getText(0, when.characterCount)
        while not re.fullmatch(r"\d{4}-\d\d-\d\dT\d\d:\d\d", written()):
            if time.monotonic() > deadline:
                print(f"log-a-diff.py: the picker wrote {written()!r} into When", file=sys.stderr)
                return 1
            time.sleep(0.1)
    type_into(app_name, "Would have cost", amount)
    type_into(app_name, "Label", label)
    if category is not None:
        # GTK 4.8 gives a toggle button the role of a push button, pressed while it is on.
        tile = wait_for(app_name, category, pyatspi.ROLE_PUSH_BUTTON)
        tile.queryAction().doAction(0)
        deadline = time.monotonic() + 20
        while not tile.getState().contains(pyatspi.STATE_PRESSED):
            if time.monotonic() > deadline:
                print(f"log-a-diff.py: the {category!r} tile stayed off", file=sys.stderr)
                sys.exit(1)
            time.sleep(0.1)
    if how == "enter":
        # Enter in the amount, where the dialog opens, saves as the dialog's default button.
        pyatspi.Registry.generateKeyboardEvent(0xFF0D, None, pyatspi.KEY_SYM)
    else:
        wait_for(app_name, "Save", pyatspi.ROLE_PUSH_BUTTON).queryAction().doAction(0)
    if len(arguments) > 4:
        wait_for(app_name, arguments[4], pyatspi.ROLE_LABEL)
    return 0


sys.exit(main())
