"""Helpers of the end-to-end tests: find the running NorekDB on the
accessibility bus and use it as a person would, by its menus, buttons,
boxes and lists.

The program is started by run_e2e.sh; its working folder is in the
environment variable NOREK_E2E_FOLDER, its process id in NOREK_E2E_PID.
"""
import os
import sys
import time
import unittest

from dogtail.config import config

# Set before the rest of dogtail is loaded, which opens its log file.
config.logDebugToFile = False
config.logDebugToStdOut = False
from dogtail import rawinput, tree  # noqa: E402
config.searchCutoffCount = 40
config.actionDelay = 0.2
config.defaultDelay = 0.2

FOLDER = os.environ.get("NOREK_E2E_FOLDER", ".")


def main():
    """Runs the tests of the calling file. The accessibility library's own
    deprecation warnings are not shown.

    With the argument --prepare (given by run_e2e.sh in the scratch folder,
    before the program starts) it runs the file's prepare() instead, when
    there is one, and prints the program arguments it returns, one a line."""
    if sys.argv[1:] == ["--prepare"]:
        prepare = getattr(sys.modules["__main__"], "prepare", None)
        for argument in prepare() if prepare else []:
            print(argument)
        return
    unittest.main(module="__main__", warnings="ignore")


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


_started = False


def program():
    """The NorekDB application node, once its main window is up and, the
    first time, the workbench dialogs it shows at start-up (the operator
    dialog and two operand dialogs, which come up just after it)."""
    global _started
    app = tree.root.application("NorekDB")
    main_window(app)
    if not _started:
        wait_for(lambda: len(operand_dialogs(app)) >= 2 and dialogs_titled(app, "Operation"),
                 "the start-up dialogs")
        _started = True
    return app


def program_ended():
    """Waits until the program's process has ended (run_e2e.sh then checks
    that it exited with status 0)."""
    def ended():
        try:
            with open("/proc/%s/stat" % os.environ["NOREK_E2E_PID"]) as f:
                return f.read().rsplit(")", 1)[1].split()[0] == "Z"
        except FileNotFoundError:
            return True
    wait_for(ended, "the program to end")


def windows(app):
    """The program's top-level windows (its dialogs too)."""
    return [n for n in app.children if n.roleName in ("frame", "dialog")]


def main_window(app):
    """The main window, whose title ends with " - Norek"."""
    return wait_for(lambda: [w for w in windows(app) if w.name.endswith(" - Norek")],
                    "the main window")[0]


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


def open_sample(app):
    """File > Sample, and OK to the message that tells how many relations
    it holds; the texts of that message."""
    run_menu(app, "File", "Sample")
    box = alert(app)
    texts = labels(box)
    press(box, "OK")
    wait_for(lambda: main_window(app).name == "norek_sample - Norek", "the sample's title")
    return texts


def dialogs_titled(app, title):
    """The program's windows titled `title`, left to right on the screen."""
    return sorted([w for w in windows(app) if w.name == title], key=lambda n: n.position[0])


def operand_dialogs(app):
    """The operand dialogs ("Operand: " and what they show), left to right."""
    found = [w for w in windows(app) if w.name.startswith("Operand: ")]
    return sorted(found, key=lambda n: n.position[0])


def operator_dialog(app):
    return wait_for(lambda: dialogs_titled(app, "Operation"), "the operator dialog")[0]


def offset(window, main):
    """Where `window` lies from the main window's top-left corner."""
    return (window.position[0] - main.position[0], window.position[1] - main.position[1])


def toolbar_bottom(app):
    """How far the main window's toolbar reaches below the window's top."""
    main = main_window(app)
    bar = main.child(roleName="tool bar")
    return bar.position[1] + bar.size[1] - main.position[1]


def table_size(dialog):
    """The number of rows of an operand dialog's pair list, as the
    accessibility bus reports it (without walking the cells)."""
    return dialog.child(roleName="table").queryTable().nRows


def cell(dialog, row, column):
    """The text of one cell of an operand dialog's pair list."""
    return dialog.child(roleName="table").queryTable().getAccessibleAt(row, column).name


def clipboard():
    """The text on the clipboard, as another program reads it."""
    import subprocess
    return subprocess.run(["xclip", "-o", "-selection", "clipboard"], check=True,
                          capture_output=True, timeout=30).stdout.decode("utf-8")


def combo_boxes(dialog):
    """The drop-down boxes of a dialog in the order of its controls."""
    return dialog.findChildren(lambda n: n.roleName == "combo box")


def drop_down(box, entry=None):
    """Drops `box` down; the shown item named `entry` (or any shown item)."""
    box.doActionNamed("press")
    return wait_for(lambda: box.findChild(
        lambda n: n.roleName == "menu item" and n.showing and entry in (None, n.name),
        retry=False, requireResult=False), "the entry " + str(entry))


def choose(box, entry):
    """Drops `box` down and chooses `entry` in it."""
    drop_down(box, entry).doActionNamed("click")


def concrete_names(dialog):
    """The names an operand dialog's Concrete box offers once dropped down;
    the box is closed again."""
    box = combo_boxes(dialog)[0]
    drop_down(box)
    names = [n.name for n in box.findChildren(lambda n: n.roleName == "menu item")]
    rawinput.pressKey("Escape")
    return names


def choose_concrete(dialog, name):
    """Chooses the stored relation `name` in an operand dialog and waits
    until the dialog shows it."""
    choose(combo_boxes(dialog)[0], name)
    wait_for(lambda: "Relation: " + name in labels(dialog), "the title Relation: " + name)


def pairs(dialog):
    """The rows of an operand dialog's pair list as (left, right)."""
    table = dialog.child(roleName="table")
    cells = [c.name for c in table.findChildren(lambda n: n.roleName == "table cell")]
    return list(zip(cells[0::2], cells[1::2]))


def choose_by_keyboard(box, entry):
    """Drops `box` down, selects `entry` and presses Return: for choices
    whose handler opens a modal dialog."""
    drop_down(box, entry).select()
    rawinput.pressKey("Return")


def type_keys(*keys):
    """Types each text of one character, or presses each key named (such as
    "Return")."""
    for key in keys:
        if len(key) == 1:
            rawinput.typeText(key)
        else:
            rawinput.pressKey(key)


def _x_tool(*args):
    import subprocess
    return subprocess.run(list(args), check=True, capture_output=True, text=True,
                          timeout=30).stdout


def x_windows(title):
    """The program's X windows titled `title` that the window manager
    frames, left to right, each as
    (window id, client rectangle, frame rectangle) in screen coordinates,
    rectangles as (x, y, width, height). The frame is the client widened by
    the window manager's frame extents (title bar and borders)."""
    import re
    found = []
    for line in _x_tool("xwininfo", "-root", "-tree").splitlines():
        # 0x1200007 "Operand: Select relation": ("NorekDB" "NorekDB")  196x400+1+21  +30+71
        m = re.match(r'\s*(0x[0-9a-f]+) "(.*)": \(.*\)\s+(\d+)x(\d+)[+-]-?\d+[+-]-?\d+'
                     r'\s+([+-]-?\d+)([+-]-?\d+)', line)
        if not m or m.group(2) != title:
            continue
        wid = m.group(1)
        client = (int(m.group(5)), int(m.group(6)), int(m.group(3)), int(m.group(4)))
        extents = re.search(r"=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)",
                            _x_tool("xprop", "-id", wid, "_NET_FRAME_EXTENTS"))
        if not extents:
            continue  # not (or no longer) framed by the window manager
        left, right, top, bottom = (int(v) for v in extents.groups())
        frame = (client[0] - left, client[1] - top, client[2] + left + right,
                 client[3] + top + bottom)
        found.append((wid, client, frame))
    return sorted(found, key=lambda w: w[1][0])


def resize_x_window(wid, width, height):
    """Asks the window manager to give the window `wid` this client size."""
    _x_tool("wmctrl", "-i", "-r", wid, "-e", "0,-1,-1,%d,%d" % (width, height))


def within(inner, outer):
    """Whether the rectangle `inner` lies within `outer` (x, y, width, height)."""
    return (inner[0] >= outer[0] and inner[1] >= outer[1]
            and inner[0] + inner[2] <= outer[0] + outer[2]
            and inner[1] + inner[3] <= outer[1] + outer[3])


def controls(dialog):
    """The showing labels, buttons, boxes and lists of a dialog (not the
    cells of its lists), as (role, name, screen rectangle)."""
    roles = ("label", "push button", "combo box", "table")
    found = []
    for n in dialog.findChildren(lambda n: n.roleName in roles and n.showing):
        if n.parent.roleName in roles:
            continue
        (x, y), (w, h) = n.position, n.size
        if w > 0 and h > 0:
            found.append((n.roleName, n.name, (x, y, w, h)))
    return found


def give_keyboard(node, wait=wait_for):
    """Gives the keyboard to `node` (a text field) and waits until it has
    it. The request reaches the window manager, which activates the window
    on its own time; keys typed before then go to the window active before."""
    node.grabFocus()
    wait(lambda: node.focused, "the keyboard in " + (node.name or node.roleName))
