"""Keys and focus across the workbench: Ctrl+S pressed in an operand
dialog saves the database as File > Save does, after Apply in the script
dialog the typing still goes to the script, and a click on the main window
makes it the active window with the dialogs still above it."""
import unittest

import pyatspi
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
        e2e.give_keyboard(field)
        e2e.type_keys(*"x , y", "Return")
        e2e.wait_for(lambda: e2e.dialogs_titled(app, "Operand: x , y"), "the result dialog")
        e2e.wait_for(lambda: field.focused, "the script text to have the keyboard")
        # Apply selected the statement: the next one typed replaces it.
        e2e.type_keys(*"z , w")
        e2e.wait_for(lambda: field.text == "z , w", "the next statement in the script")

    def test_a_click_on_the_main_window_activates_it(self):
        app = e2e.program()
        main = e2e.main_window(app)
        operator = e2e.operator_dialog(app)
        operator.child("Select operator", roleName="label").click()
        e2e.wait_for(lambda: operator.getState().contains(pyatspi.STATE_ACTIVE),
                     "the operator dialog to be active")
        # A free part of the view, right of the dialogs.
        x, y = main.position
        width, height = main.size
        rawinput.click(x + width - 60, y + height - 80)
        e2e.wait_for(lambda: main.getState().contains(pyatspi.STATE_ACTIVE),
                     "the main window to be active")
        self.assertFalse(operator.getState().contains(pyatspi.STATE_ACTIVE))


if __name__ == "__main__":
    e2e.main()
