"""Selects the place named NAME in APP's switcher, as a user clicks its tab. Usage: tab.py APP NAME.
Gives up after 20 s."""
import sys

import pyatspi

from desktop_tree import wait_for

wait_for(sys.argv[1], sys.argv[2], pyatspi.ROLE_PAGE_TAB, "tab.py").queryAction().doAction(0)
