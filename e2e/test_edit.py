"""Editing a pair: activating a row (double click or Return) opens the Edit object pair
dialog with the row's words; Escape changes nothing; Enter (OK) replaces
the pair, the relation becomes a sorted temporary relation, and the
database counts as changed, so Exit asks whether to save it."""
import unittest

import norek_e2e as e2e

EDITED = [("ann", "kate"), ("bob", "ann"), ("bob", "pat"), ("liz", "peter"), ("mary", "bob"),
          ("mary", "liz"), ("pat", "jim"), ("peter", "susan"), ("tom", "liz"), ("tom", "zed")]


class EditPair(unittest.TestCase):
    def open_editor(self, app, dialog, row):
        """Clicks row `row` of an operand dialog and presses Return, which
        activates the row as a double click does; the edit dialog and the
        two words it shows."""
        cells = dialog.child(roleName="table").findChildren(lambda n: n.roleName == "table cell")
        cells[2 * row].click()
        e2e.wait_for(lambda: cells[2 * row].selected, "the row to be selected")
        e2e.type_keys("Return")
        editor = e2e.wait_for(lambda: e2e.dialogs_titled(app, "Edit object pair"),
                              "the Edit object pair dialog")[0]
        words = [t.text for t in editor.findChildren(lambda n: n.roleName == "text")]
        return editor, words

    def test_escape_keeps_and_enter_replaces(self):
        app = e2e.program()
        e2e.open_sample(app)
        left = e2e.operand_dialogs(app)[0]
        e2e.choose_concrete(left, "parent")
        stored = e2e.pairs(left)

        editor, words = self.open_editor(app, left, 1)
        self.assertEqual(words, ["mary", "bob"])
        e2e.type_keys("Escape")
        e2e.wait_for(lambda: editor.dead, "the dialog to end")
        self.assertEqual(e2e.pairs(left), stored)
        self.assertEqual(left.name, "Operand: Relation: parent")

        editor, words = self.open_editor(app, left, 0)
        self.assertEqual(words, ["tom", "bob"])
        # Tab selects the right word, which the typing replaces.
        e2e.type_keys("Tab", "z", "e", "d", "Return")
        e2e.wait_for(lambda: editor.dead, "the dialog to end")
        e2e.wait_for(lambda: left.name == "Operand: Temporary relation", "the new title")
        self.assertEqual(e2e.pairs(left), EDITED)

        e2e.run_menu(app, "File", "Exit")
        e2e.press(e2e.alert(app), "No")
        e2e.program_ended()


if __name__ == "__main__":
    e2e.main()
