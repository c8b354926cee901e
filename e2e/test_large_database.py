"""A database of 100,000 triples, made with norek and opened by argument:
it opens with the message of an open, not a capacity message (the
program's store grows); among 60,000 relation names the Concrete box finds
"left" and "right" from a typed prefix; the pair list reports as many rows
as the relation has pairs, read over the accessibility bus without walking
its cells, and gives the text of a cell far below the screen; and the
composition's result dialog shows its size and as many rows."""
import os
import subprocess
import unittest

from gi.repository import GLib

import norek_e2e as e2e

PAIRS = 20000
NAMES = 60000  # relations of one triple each
GROUPS = 100  # distinct right words of "right"


def prepare():
    """Writes the triples and saves them as big.ndb with norek."""
    with open("big.txt", "w") as f:
        for i in range(PAIRS):
            f.write("left\tx%05d\ty%05d\n" % (i, i))
        for i in range(PAIRS):
            f.write("right\ty%05d\tz%03d\n" % (i, i % GROUPS))
        for i in range(NAMES):
            f.write("n%05d\ta\tb\n" % i)
    assert 2 * PAIRS + NAMES == 100000
    subprocess.run([os.environ["NOREK_CLI"], "--quiet", "--import", "big.txt", "--save", "big.ndb"],
                   check=True)
    return ["big.ndb"]


def patient(condition, what):
    """wait_for for work on 100,000 triples: the program may be too busy to
    answer the accessibility bus for a while."""
    def answered():
        try:
            return condition()
        except GLib.GError:
            return False
    return e2e.wait_for(answered, what, timeout=150)


def choose_typed(dialog, typed, name):
    """Types `typed` into the dialog's Concrete box and presses Return there;
    waits until the dialog shows the relation `name`."""
    dialog.child("Concrete", roleName="label").click()
    text = e2e.combo_boxes(dialog)[0].child(roleName="text")
    text.queryEditableText().setTextContents(typed)
    e2e.give_keyboard(text, patient)
    e2e.type_keys("Return")
    patient(lambda: "Relation: " + name in e2e.labels(dialog), "the title Relation: " + name)


class LargeDatabase(unittest.TestCase):
    def test_open_choose_and_compose(self):
        app = patient(e2e.program, "the program")
        patient(lambda: e2e.main_window(app).name == "big - Norek", "the database's title")
        box = patient(lambda: e2e.alert(app), "the message of the open")
        self.assertEqual(e2e.labels(box),
                         ["%d concrete relations imported and ready to use." % (NAMES + 2)])
        e2e.press(box, "OK")

        left, right = e2e.operand_dialogs(app)
        choose_typed(left, "le", "left")
        choose_typed(right, "RI", "right")
        for dialog in (left, right):
            self.assertEqual(e2e.table_size(dialog), PAIRS)
            self.assertIn(str(PAIRS), e2e.labels(dialog))
        self.assertEqual((e2e.cell(left, 0, 0), e2e.cell(left, 0, 1)), ("x00000", "y00000"))
        self.assertEqual((e2e.cell(right, PAIRS - 1, 0), e2e.cell(right, PAIRS - 1, 1)),
                         ("y%05d" % (PAIRS - 1), "z%03d" % ((PAIRS - 1) % GROUPS)))

        e2e.press(e2e.operator_dialog(app), "Apply")
        result = patient(lambda: e2e.dialogs_titled(app, "Operand: Temporary relation"),
                         "the result dialog")[0]
        self.assertIn(str(PAIRS), e2e.labels(result))
        self.assertEqual(e2e.table_size(result), PAIRS)
        self.assertEqual((e2e.cell(result, PAIRS - 1, 0), e2e.cell(result, PAIRS - 1, 1)),
                         ("x%05d" % (PAIRS - 1), "z%03d" % ((PAIRS - 1) % GROUPS)))


if __name__ == "__main__":
    e2e.main()
