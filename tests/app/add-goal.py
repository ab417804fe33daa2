"""Adds a goal on the Goals page of APP as a user does: types NAME and TARGET into the fields named by
their captions, presses "Choose a photo", opens the file chooser's location field (Ctrl+L), types the
PHOTO's path there and presses Enter, waits until the page names the photo chosen, then presses
"Add goal".

Usage: add-goal.py APP NAME TARGET PHOTO. Gives up after 20 s, saying what it did not find.
"""
import os
import sys

import pyatspi

from desktop_tree import press, type_into, wait_for

DRIVER = "add-goal.py"
RETURN = 0xFF0D
CONTROL = 1 << 2
L = 0x006C


def main():
    app_name, name, target, photo = sys.argv[1:5]
    type_into(app_name, "Goal name", name, DRIVER)
    type_into(app_name, "Target", target, DRIVER)
    press(app_name, "Choose a photo", DRIVER)
    wait_for(app_name, "Choose a photo for the goal", None, DRIVER)
    pyatspi.Registry.generateKeyboardEvent(CONTROL, None, pyatspi.KEY_LOCKMODIFIERS)
    pyatspi.Registry.generateKeyboardEvent(L, None, pyatspi.KEY_SYM)
    pyatspi.Registry.generateKeyboardEvent(CONTROL, None, pyatspi.KEY_UNLOCKMODIFIERS)
    # GTK names its location field by its type; Enter there chooses the file typed.
    location = wait_for(app_name, "GtkFileChooserEntry", pyatspi.ROLE_TEXT, DRIVER)
    location.queryEditableText().setTextContents(photo)
    pyatspi.Registry.generateKeyboardEvent(RETURN, None, pyatspi.KEY_SYM)
    # The page names the file chosen beside the button.
    wait_for(app_name, os.path.basename(photo), pyatspi.ROLE_LABEL, DRIVER)
    press(app_name, "Add goal", DRIVER)
    return 0


sys.exit(main())
