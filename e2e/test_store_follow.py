"""The workbench follows the store: File > New leaves no operand dialog
with rows; a script's open over unsaved work asks the save question first,
and Cancel keeps the database with the relation just stored."""
import unittest

import norek_e2e as e2e

QUESTION = "Your database has changed.  Do you wish to save it?"


def script_dialog(app):
    e2e.run_menu(app, "Workbench", "Script dialog")
    return e2e.wait_for(lambda: e2e.dialogs_titled(app, "Enter script"), "the script dialog")[0]


def apply_script(script, text):
    """Types `text` over the script and applies it with Enter (a click on
    Apply would hold the accessibility bus while a question is open)."""
    field = script.child(roleName="text")
    e2e.give_keyboard(field)
    field.text = ""
    e2e.type_keys(*text)
    apply_button = script.child("Apply", roleName="push button")
    e2e.wait_for(lambda: apply_button.sensitive, "Apply to be enabled")
    e2e.type_keys("Return")


class StoreFollow(unittest.TestCase):
    def test_new_empties_every_operand_dialog(self):
        app = e2e.program()
        e2e.open_sample(app)
        left, right = e2e.operand_dialogs(app)[:2]
        e2e.choose_concrete(left, "parent")
        e2e.choose_concrete(right, "gender")
        self.assertTrue(e2e.pairs(left))
        # A result of the operators: a temporary relation of the sample's words.
        e2e.operator_dialog(app).child("Apply", roleName="push button").doActionNamed("click")
        e2e.wait_for(lambda: len(e2e.operand_dialogs(app)) == 3, "the result dialog")

        e2e.run_menu(app, "File", "New")
        e2e.wait_for(lambda: e2e.main_window(app).name == "Untitled - Norek", "the new title")
        e2e.wait_for(lambda: all(d.name == "Operand: Select relation" and not e2e.pairs(d)
                                 for d in e2e.operand_dialogs(app)),
                     "every operand dialog emptied")
        self.assertEqual(e2e.concrete_names(e2e.operand_dialogs(app)[0]), [""])

    def test_script_open_over_unsaved_work_asks_and_cancel_keeps_it(self):
        app = e2e.program()
        e2e.open_sample(app)
        script = script_dialog(app)
        apply_script(script, "kin = parent")
        e2e.wait_for(lambda: "OK" in e2e.labels(script), "the statement to run")

        apply_script(script, "> open 'norek_sample.ndb'")
        box = e2e.alert(app)
        self.assertEqual(e2e.labels(box), [QUESTION])
        e2e.press(box, "Cancel")
        e2e.wait_for(lambda: "Open of 'norek_sample.ndb' cancelled; the database was kept."
                     in e2e.labels(script), "the status of the cancelled open")
        self.assertIn("kin", e2e.concrete_names(e2e.operand_dialogs(app)[0]))
        left = e2e.operand_dialogs(app)[0]
        e2e.choose_concrete(left, "kin")
        self.assertTrue(e2e.pairs(left))


if __name__ == "__main__":
    e2e.main()
