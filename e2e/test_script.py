"""The script dialog: type a statement with "Display result" checked,
press Apply, and read the new operand dialog's title and pair."""
import unittest

import norek_e2e as e2e


class ScriptResult(unittest.TestCase):
    def test_a_pair_typed_in_the_script_dialog_is_shown(self):
        app = e2e.program()
        e2e.run_menu(app, "Workbench", "Script dialog")
        script = e2e.wait_for(lambda: e2e.dialogs_titled(app, "Enter script"),
                              "the script dialog")[0]
        display = script.child("Display result", roleName="check box")
        self.assertTrue(display.checked)
        apply_button = script.child("Apply", roleName="push button")
        self.assertFalse(apply_button.sensitive)

        text = script.child(roleName="text")
        e2e.give_keyboard(text)
        e2e.type_keys(*"x , y")
        e2e.wait_for(lambda: apply_button.sensitive, "Apply to be enabled")
        apply_button.doActionNamed("click")

        result = e2e.wait_for(lambda: e2e.dialogs_titled(app, "Operand: x , y"),
                              "the result dialog")
        self.assertEqual(len(result), 1)
        self.assertEqual(e2e.pairs(result[0]), [("x", "y")])
        self.assertIn("OK", e2e.labels(script))
        self.assertIn("Decoding string 'x , y;'", e2e.log_lines())


if __name__ == "__main__":
    e2e.main()
