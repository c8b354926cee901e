"""The Help buttons of the workbench dialogs open their topics: Operand in
an operand dialog, Operator in the operator dialog, Monadic in the
Relation entry dialog (while it runs, beside which the help window takes
its keys)."""
import unittest

import norek_e2e as e2e


def topic_shown(app):
    """The mark of the topic the help window shows ("Help Topic n: mark")."""
    titles = [w.name for w in e2e.windows(app) if w.name.startswith("Help Topic ")]
    return titles[0].split(": ", 1)[1] if titles else None


class HelpButtons(unittest.TestCase):
    def test_each_dialog_opens_its_topic(self):
        app = e2e.program()
        left = e2e.operand_dialogs(app)[0]
        operator = e2e.operator_dialog(app)

        e2e.press(left, "Help")
        e2e.wait_for(lambda: topic_shown(app) == "Operand", "the Operand topic")
        e2e.press(operator, "Help")
        e2e.wait_for(lambda: topic_shown(app) == "Operator", "the Operator topic")

        e2e.choose_by_keyboard(e2e.combo_boxes(left)[1], "entry")
        entry = e2e.wait_for(lambda: e2e.dialogs_titled(app, "Relation entry"),
                             "the Relation entry dialog")[0]
        e2e.press(entry, "Help")
        e2e.wait_for(lambda: topic_shown(app) == "Monadic", "the Monadic topic")
        # The help window takes its keys beside the modal entry dialog.
        e2e.type_keys("Escape")
        e2e.wait_for(lambda: topic_shown(app) is None, "the help window to close")
        e2e.press(entry, "Done")
        e2e.wait_for(lambda: entry.dead, "the entry dialog to end")


if __name__ == "__main__":
    e2e.main()
