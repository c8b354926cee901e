"""The Workbench menu: New operand dialog opens one 200 pixels right of the
rightmost dialog, at the slots' height below the toolbar; Operator dialog
is disabled while the operator dialog is open, which Escape closes; then
the command opens it again in the free slot, 200 pixels from the main
window's left edge."""
import unittest

import norek_e2e as e2e

# Slots are taken from where the dialogs really are, which the window
# manager may have shifted by a pixel or so.
SHIFT = 2


class WorkbenchMenu(unittest.TestCase):
    def operator_command_enabled(self, app):
        """Whether Workbench > Operator dialog is enabled, read with the
        menu open (the program updates its menus as they open)."""
        menu = app.child("Workbench", roleName="menu")
        menu.doActionNamed("click")
        item = e2e.wait_for(lambda: menu.findChild(
            lambda n: n.name == "Operator dialog" and n.showing, retry=False,
            requireResult=False), "the menu")
        enabled = item.sensitive
        e2e.type_keys("Escape")
        return enabled

    def test_commands_and_escape(self):
        app = e2e.program()
        main = e2e.main_window(app)
        right = e2e.operand_dialogs(app)[1]
        operator = e2e.operator_dialog(app)

        e2e.run_menu(app, "Workbench", "New operand dialog")
        # The new window may be reported at its place a moment after it shows.
        slot = e2e.offset(right, main)[0] + 200
        newest = e2e.wait_for(lambda: [d for d in e2e.operand_dialogs(app)
                                       if abs(e2e.offset(d, main)[0] - slot) <= SHIFT],
                              "a new operand dialog 200 pixels right of the rightmost")[0]
        self.assertEqual(newest.name, "Operand: Select relation")
        top = e2e.offset(right, main)[1]
        self.assertGreaterEqual(top, e2e.toolbar_bottom(app))
        self.assertEqual(e2e.offset(newest, main)[1], top)

        self.assertFalse(self.operator_command_enabled(app))
        operator.child("Select operator", roleName="label").click()
        e2e.type_keys("Escape")
        e2e.wait_for(lambda: operator.dead, "the operator dialog to close")
        self.assertTrue(self.operator_command_enabled(app))

        e2e.run_menu(app, "Workbench", "Operator dialog")
        reopened = e2e.operator_dialog(app)
        x, y = e2e.offset(reopened, main)
        self.assertAlmostEqual(x, 200, delta=SHIFT)
        self.assertEqual(y, top)


if __name__ == "__main__":
    e2e.main()
