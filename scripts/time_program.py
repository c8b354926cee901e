"""Drives NorekDB for scripts/time-program.sh through the accessibility bus.

With the arguments "open PATH" the program was started without a
database: it prints the program's CPU seconds from its start until it is
idle (the start-up every run pays: the toolkit, its fonts, the windows),
then those of File > Open of PATH alone, from the Return in the file
dialog until the message of the open, then its peak resident memory in kB
when it was idle after the start-up (the toolkit's fixed base with an
empty store) and the anonymous (private) part of that; then it closes the
program.

Otherwise it prints the program's CPU seconds for three steps on one line:
the open by argument (from the start until the program is idle with the
message of the open shown, comparable with the start-up above),
choosing `a` in the left operand dialog (until its list holds PAIRS_A rows),
and the composition of `a` and `b` (from Apply until the result dialog's
list holds PAIRS_AB rows), and last the peak of the program's anonymous
memory in kB over the whole run. Then it closes the program's main window.

The environment names the program's process (NOREK_PID) and the sizes of
`a`, `b` and `a * b` (PAIRS_A, PAIRS_B, PAIRS_AB).

The message of an open is looked for among the program's windows only, not
in every window's controls: a search of the whole accessible tree makes the
program answer many requests of the bus, CPU that a person opening a file
does not cost it."""
import os
import subprocess
import sys
import time

from dogtail import rawinput
from gi.repository import GLib

import norek_e2e as e2e
from anon_peak import AnonPeak, status_kb

PID = int(os.environ.get("NOREK_PID", "0"))
TICKS = os.sysconf("SC_CLK_TCK")


def cpu():
    """The program's CPU seconds so far, user and system."""
    with open("/proc/%d/stat" % PID) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def answered(condition):
    """condition, false while the program is too busy to answer."""
    def asked():
        try:
            return condition()
        except GLib.GError:
            return False
    return asked


def patient(condition, what):
    """wait_for for a program that may be too busy to answer for a while."""
    return e2e.wait_for(answered(condition), what, timeout=600)


def choose(dialog, name, pairs):
    """Types `name` into the dialog's Concrete box and presses Return; waits
    until its list holds `pairs` rows. Answers the program's CPU seconds
    from the Return on."""
    dialog.child("Concrete", roleName="label").click()
    text = e2e.combo_boxes(dialog)[0].child(roleName="text")
    text.queryEditableText().setTextContents(name)
    text.grabFocus()
    before = cpu()
    e2e.type_keys("Return")
    # A Return that reached the box before its focus did is pressed again.
    for _ in range(10):
        try:
            e2e.wait_for(answered(lambda: e2e.table_size(dialog) == pairs), "rows", timeout=30)
            return cpu() - before
        except AssertionError:
            text.grabFocus()
            e2e.type_keys("Return")
    raise AssertionError("%d rows of %s never showed" % (pairs, name))


def peak_kb():
    """The program's peak resident memory so far, in kB."""
    with open("/proc/%d/status" % PID) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise AssertionError("no VmHWM for process %d" % PID)


def message_box(app):
    """The message box the program shows now, looked for among its windows
    only; None while there is none."""
    for window in app.children:
        if window.roleName == "alert":
            return window
    return None


def idle_cpu():
    """The program's CPU seconds once the count stands still for half a
    second."""
    last = cpu()
    while True:
        time.sleep(0.5)
        now = cpu()
        if now == last:
            return now
        last = now


def open_from_menu(path):
    app = patient(e2e.program, "the program")
    patient(lambda: e2e.main_window(app).name == "Untitled - Norek", "the main window")
    started = idle_cpu()
    started_kb = peak_kb()
    started_anon_kb = status_kb(PID, "RssAnon:")
    e2e.run_menu(app, "File", "Open...")
    e2e.wait_for(lambda: app.findChild(lambda n: n.roleName == "file chooser", retry=False,
                                       requireResult=False), "the file dialog")
    rawinput.keyCombo("<Control>l")
    rawinput.typeText(path)
    before = idle_cpu()
    rawinput.pressKey("Return")
    box = patient(lambda: message_box(app), "the message of the open")
    opened = cpu() - before
    e2e.press(box, "OK")
    print("%.2f %.2f %d %d" % (started, opened, started_kb, started_anon_kb))
    sys.stdout.flush()
    title = os.path.splitext(os.path.basename(path))[0] + " - Norek"
    patient(lambda: e2e.main_window(app).name == title, "the database's title")
    subprocess.run(["wmctrl", "-c", title], check=True)
    e2e.wait_for(ended, "the program to end", timeout=60)


def main():
    anon = AnonPeak(PID)
    app = patient(e2e.program, "the program")
    patient(lambda: e2e.main_window(app).name == "facts - Norek", "the database's title")
    box = patient(lambda: message_box(app), "the message of the open")
    opened = idle_cpu()
    e2e.press(box, "OK")

    left, right = e2e.operand_dialogs(app)
    chosen = choose(left, "a", int(os.environ["PAIRS_A"]))
    choose(right, "b", int(os.environ["PAIRS_B"]))

    before = cpu()
    e2e.press(e2e.operator_dialog(app), "Apply")
    result = patient(lambda: e2e.dialogs_titled(app, "Operand: Temporary relation"),
                     "the result dialog")[0]
    size = int(os.environ["PAIRS_AB"])
    patient(lambda: e2e.table_size(result) == size, "%d rows of the result" % size)
    composed = cpu() - before
    print("%.2f %.2f %.2f %d" % (opened, chosen, composed, anon.stop()))
    sys.stdout.flush()
    # Closed by the window manager, as by the close box: a search of the
    # menus over the accessibility bus would walk every cell of the lists.
    subprocess.run(["wmctrl", "-c", "facts - Norek"], check=True)
    e2e.wait_for(ended, "the program to end", timeout=60)


def ended():
    try:
        with open("/proc/%d/stat" % PID) as f:
            return f.read().rsplit(")", 1)[1].split()[0] == "Z"
    except FileNotFoundError:
        return True


if __name__ == "__main__":
    if sys.argv[1:2] == ["open"]:
        open_from_menu(sys.argv[2])
    else:
        main()
