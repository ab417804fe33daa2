"""Presses the button named NAME in APP, as a user clicks it. Usage: press.py APP NAME. Gives up after 20 s."""
import sys

from desktop_tree import press

press(sys.argv[1], sys.argv[2], "press.py")
