"""Helpers of the end-to-end tests: find the running NorekDB on the
accessibility bus and use it as a person would, by its menus, buttons,
boxes and lists.

The program is started by run_e2e.sh; its working folder is in the
environment variable NOREK_E2E_FOLDER.
"""
import os
import time

from dogtail import rawinput, tree
from dogtail.config import config

config.logDebugToFile = False
config.logDebugToStdOut = False
config.searchCutoffCount = 40
config.actionDelay = 0.2
config.defaultDelay = 0.2

FOLDER = os.environ.get("NOREK_E2E_FOLDER", ".")


def wait_for(condition, what, timeout=20.0):
    """The first true value of condition(), polled until timeout seconds."""
    end = time.time() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.time() > end:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.2)


def program():
    """The NorekDB application node, once its main window is up."""
    app = tree.root.application("NorekDB")
    wait_for(lambda: app.findChildren(lambda n: n.roleName == "frame", recursive=False),
             "the main window")
    return app


def main_window(app):
    return app.child(roleName="frame", recursive=False)


def run_menu(app, menu, item):
    """Runs a menu command: opens the menu, selects the item and presses
    Return. (The item's click action would hold the accessibility bus until
    a modal dialog that the command opens is closed again.)"""
    top = app.child(menu, roleName="menu")
    top.doActionNamed("click")
    entry = wait_for(lambda: top.findChild(
        lambda n: n.roleName == "menu item" and n.name == item and n.showing,
        retry=False, requireResult=False), "menu item " + item)
    entry.select()
    rawinput.pressKey("Return")


def alert(app):
    """The message box that the program shows now."""
    return wait_for(lambda: app.findChild(lambda n: n.roleName == "alert", retry=False,
                                          requireResult=False), "a message box")


def labels(node):
    """The texts of the non-empty labels under node, in tree order."""
    return [n.name for n in node.findChildren(lambda n: n.roleName == "label") if n.name]


def press(node, button):
    """Presses the button named `button` under node."""
    node.child(button, roleName="push button").doActionNamed("click")


def log_lines():
    """The lines the program wrote to its log so far."""
    with open(os.path.join(FOLDER, "norek_log.txt"), encoding="latin-1") as f:
        return f.read().splitlines()
