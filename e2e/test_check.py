"""Manual pair checking: a double composition with the filter "check" asks
about each candidate pair in the Manual pair checking dialog. Enter answers
Yes, Escape stops the questions and rejects the rest; the next Apply asks
again."""
import time
import unittest

import norek_e2e as e2e

QUESTION = "Manual pair checking"


class ManualChecking(unittest.TestCase):
    def answer(self, app, key):
        """Waits for the next question, answers it with `key` and gives
        back the two words it asked about."""
        question = e2e.wait_for(lambda: e2e.dialogs_titled(app, QUESTION), "a question")[0]
        words = tuple(e2e.labels(question)[:2])
        e2e.type_keys(key)
        e2e.wait_for(lambda: question.dead, "the question to close")
        return words

    def results(self, app):
        return e2e.dialogs_titled(app, "Operand: Temporary relation")

    def test_yes_yes_stop_then_asked_again(self):
        app = e2e.program()
        e2e.open_sample(app)
        left, right = e2e.operand_dialogs(app)
        operator = e2e.operator_dialog(app)
        e2e.choose_concrete(left, "parent")
        e2e.choose_concrete(right, "gender")
        operator_box, filter_box = e2e.combo_boxes(operator)
        e2e.choose(operator_box, "double composition")
        e2e.choose(filter_box, "check")
        apply_button = operator.child("Apply", roleName="push button")
        e2e.wait_for(lambda: apply_button.sensitive, "Apply to be enabled")

        apply_button.doActionNamed("click")
        asked = [self.answer(app, "Return"), self.answer(app, "Return"),
                 self.answer(app, "Escape")]
        # parent (tom, bob) is linked to gender (tom, male) and (mary, female).
        self.assertEqual(asked, [("bob", "tom"), ("bob", "mary"), ("bob", "bob")])
        result = e2e.wait_for(lambda: self.results(app), "the result")
        self.assertEqual(e2e.pairs(result[0]), [("tom", "female"), ("tom", "male")])
        time.sleep(1)
        self.assertFalse(e2e.dialogs_titled(app, QUESTION), "asked after Stop")

        apply_button.doActionNamed("click")
        self.assertEqual(self.answer(app, "Escape"), ("bob", "tom"))
        e2e.wait_for(lambda: len(self.results(app)) == 2, "the second result")
        self.assertEqual(e2e.pairs(self.results(app)[1]), [])


if __name__ == "__main__":
    e2e.main()
