"""Typing a relation: "entry" chosen in an operand dialog opens the
Relation entry dialog, where Enter adds the typed pair and Escape ends the
dialog, as a person uses it from the keyboard."""
import unittest

import norek_e2e as e2e


class Entry(unittest.TestCase):
    def test_enter_adds_pairs_and_escape_ends(self):
        app = e2e.program()
        left = e2e.operand_dialogs(app)[0]
        # The handler opens a modal dialog: select and press Return.
        e2e.choose_by_keyboard(e2e.combo_boxes(left)[1], "entry")
        entry = e2e.wait_for(lambda: e2e.dialogs_titled(app, "Relation entry"),
                             "the Relation entry dialog")[0]
        e2e.type_keys("a", "Tab", "b", "Return")
        e2e.wait_for(lambda: e2e.pairs(left) == [("a", "b")], "the first pair")
        # After Add the left word is selected and has the focus: typing
        # replaces it, and the right word stays.
        e2e.type_keys("c", "Return")
        e2e.wait_for(lambda: e2e.pairs(left) == [("c", "b"), ("a", "b")], "the second pair")
        e2e.type_keys("Escape")
        e2e.wait_for(lambda: not e2e.dialogs_titled(app, "Relation entry"), "the dialog to end")
        self.assertIn("Temporary relation", e2e.labels(left))
        self.assertIn("2", e2e.labels(left))


if __name__ == "__main__":
    e2e.main()
