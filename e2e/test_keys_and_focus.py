"""Keys and focus across the workbench: Ctrl+S pressed in an operand
dialog saves the database as File > Save does, and after Apply in the
script dialog the typing still goes to the script."""
import unittest

from dogtail import rawinput

import norek_e2e as e2e


class KeysAndFocus(unittest.TestCase):
    def test_ctrl_s_in_an_operand_dialog_saves(self):
        app = e2e.program()
        e2e.open_sample(app)
        left = e2e.operand_dialogs(app)[0]
        e2e.choose_concrete(left, "parent")
        table = left.child(roleName="table")
        table.grabFocus()
        e2e.wait_for(lambda: left.findChild(lambda n: n.focused, retry=False,
                                            requireResult=False),
                     "the keyboard in the operand dialog")
        self.assertNotIn("Norek environment saved", e2e.log_lines())
        rawinput.keyCombo("<Control>s")
        e2e.wait_for(lambda: "Norek environment saved" in e2e.log_lines(), "the save")
        self.assertIn("Norek file 'norek_sample.ndb' saved", e2e.log_lines())

    def test_the_script_keeps_the_keyboard_after_apply(self):
        app = e2e.program()
        e2e.run_menu(app, "Workbench", "Script dialog")
        script = e2e.wait_for(lambda: e2e.dialogs_titled(app, "Enter script"),
                              "the script dialog")[0]
        field = script.child(roleName="text")
        field.grabFocus()
        e2e.type_keys(*"x , y", "Return")
        e2e.wait_for(lambda: e2e.dialogs_titled(app, "Operand: x , y"), "the result dialog")
        e2e.wait_for(lambda: field.focused, "the script text to have the keyboard")
        # Apply selected the statement: the next one typed replaces it.
        e2e.type_keys(*"z , w")
        e2e.wait_for(lambda: field.text == "z , w", "the next statement in the script")


if __name__ == "__main__":
    e2e.main()
