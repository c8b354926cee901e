"""The start-up layout as the window manager leaves it: the operator dialog
at slot 200 between operand dialogs at slots 0 and 400, all 50 pixels
below the main window's top-left corner."""
import unittest

import norek_e2e as e2e


class StartupLayout(unittest.TestCase):
    def test_slots_from_the_main_window(self):
        app = e2e.program()
        main = e2e.main_window(app)
        left, right = e2e.operand_dialogs(app)
        operator = e2e.operator_dialog(app)
        self.assertEqual(e2e.offset(left, main), (0, 50))
        self.assertEqual(e2e.offset(operator, main), (200, 50))
        self.assertEqual(e2e.offset(right, main), (400, 50))


if __name__ == "__main__":
    e2e.main()
