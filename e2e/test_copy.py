"""Edit > Copy and Select All on an operand dialog's pairs: the menu copies
every pair of the dialog used last when none is selected; Ctrl+C in the
list copies the selected pairs; Select All selects them all. Another
program reads exactly those pairs from the clipboard, as tab-separated
lines. Both items are disabled while no dialog lists a pair."""
import unittest

from dogtail import rawinput

import norek_e2e as e2e

PARENT = [("tom", "bob"), ("mary", "bob"), ("tom", "liz"), ("mary", "liz"), ("bob", "ann"),
          ("bob", "pat"), ("pat", "jim"), ("ann", "kate"), ("liz", "peter"), ("peter", "susan")]


def lines(pairs):
    return "".join("%s\t%s\n" % p for p in pairs)


class Copy(unittest.TestCase):
    def edit_item(self, app, item):
        """The Edit menu's item, read with the menu open; the menu is closed
        again."""
        menu = app.child("Edit", roleName="menu")
        menu.doActionNamed("click")
        found = e2e.wait_for(lambda: menu.findChild(
            lambda n: n.name == item and n.showing, retry=False, requireResult=False),
            "the item " + item)
        enabled = found.sensitive
        e2e.type_keys("Escape")
        return enabled

    def test_copy_all_then_the_selection(self):
        app = e2e.program()
        self.assertFalse(self.edit_item(app, "Copy"))
        self.assertFalse(self.edit_item(app, "Select All"))
        e2e.open_sample(app)
        left = e2e.operand_dialogs(app)[0]
        e2e.choose_concrete(left, "parent")
        shown = e2e.pairs(left)
        self.assertEqual(sorted(shown), sorted(PARENT))

        self.assertTrue(self.edit_item(app, "Copy"))
        e2e.run_menu(app, "Edit", "Copy")
        e2e.wait_for(lambda: e2e.clipboard() == lines(shown), "every pair on the clipboard")

        # A click in the list selects the row under the mouse; Ctrl+C
        # copies that pair alone.
        table = left.child(roleName="table")
        table.click()
        rows = table.queryTable()
        row = e2e.wait_for(lambda: [r for r in range(len(shown)) if rows.isRowSelected(r)],
                           "a row to be selected")[0]
        rawinput.keyCombo("<Control>c")
        e2e.wait_for(lambda: e2e.clipboard() == lines(shown[row:row + 1]), "the selected pair")

        e2e.run_menu(app, "Edit", "Select All")
        e2e.wait_for(lambda: all(rows.isRowSelected(r) for r in range(len(shown))),
                     "every row to be selected")
        e2e.run_menu(app, "Edit", "Copy")
        e2e.wait_for(lambda: e2e.clipboard() == lines(shown), "every pair again")


if __name__ == "__main__":
    e2e.main()
