"""The start-up layout as the window manager leaves it: the operator dialog
at slot 200 between operand dialogs at slots 0 and 400, all at one height
below the main window's toolbar, each within its slot and none reaching
below the main window."""
import unittest

import norek_e2e as e2e


class StartupLayout(unittest.TestCase):
    def test_slots_from_the_main_window(self):
        app = e2e.program()
        main = e2e.main_window(app)
        left, right = e2e.operand_dialogs(app)
        operator = e2e.operator_dialog(app)
        top = e2e.offset(left, main)[1]
        self.assertGreaterEqual(top, e2e.toolbar_bottom(app))
        self.assertEqual(e2e.offset(left, main), (0, top))
        self.assertEqual(e2e.offset(operator, main), (200, top))
        self.assertEqual(e2e.offset(right, main), (400, top))
        main_bottom = main.position[1] + main.size[1]
        for dialog in (left, operator, right):
            self.assertLessEqual(dialog.size[0], 200, dialog.name)
            self.assertLessEqual(dialog.position[1] + dialog.size[1], main_bottom, dialog.name)


if __name__ == "__main__":
    e2e.main()
