"""The typical request: compose two stored relations in the workbench.

Opens the sample, chooses "parent" in the left and in the right operand
dialog, keeps "composition" in the operator dialog, presses Apply and reads
the pairs of the new operand dialog: the grandparents."""
import unittest

import norek_e2e as e2e

GRANDPARENTS = [("bob", "jim"), ("bob", "kate"), ("liz", "susan"), ("mary", "ann"),
                ("mary", "pat"), ("mary", "peter"), ("tom", "ann"), ("tom", "pat"),
                ("tom", "peter")]


class Composition(unittest.TestCase):
    def test_parent_composed_with_parent(self):
        app = e2e.program()
        e2e.open_sample(app)
        left, right = e2e.operand_dialogs(app)
        operator = e2e.operator_dialog(app)

        for dialog in (left, right):
            e2e.choose_concrete(dialog, "parent")
            self.assertEqual(len(e2e.pairs(dialog)), 10)

        apply_button = operator.child("Apply", roleName="push button")
        e2e.wait_for(lambda: apply_button.sensitive, "Apply to be enabled")
        apply_button.doActionNamed("click")

        result = e2e.wait_for(lambda: e2e.dialogs_titled(app, "Operand: Temporary relation"),
                              "the result dialog")
        self.assertEqual(len(result), 1)
        self.assertEqual(e2e.pairs(result[0]), GRANDPARENTS)
        self.assertIn("9", e2e.labels(result[0]))


if __name__ == "__main__":
    e2e.main()
