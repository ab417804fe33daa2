"""Credits AMOUNT to the goal named GOAL on the Goals page of APP as a user does: types it into the
goal's credit field and presses its Credit button. With REFUSAL, waits for the page to show that
reason beside the field instead.

Usage: credit-goal.py APP GOAL AMOUNT [REFUSAL]. Gives up after 20 s, saying what it did not find.
"""
import sys

import pyatspi

from desktop_tree import press, type_into, wait_for

DRIVER = "credit-goal.py"


def main():
    app_name, goal, amount = sys.argv[1:4]
    type_into(app_name, f"Credit to {goal}", amount, DRIVER)
    press(app_name, f"Credit {goal}", DRIVER)
    if len(sys.argv) > 4:
        wait_for(app_name, sys.argv[4], pyatspi.ROLE_LABEL, DRIVER)
    return 0


sys.exit(main())
