"""Saving a relation under a name: the Save relation dialog proposes the
stored name with OK disabled until the name is edited (Enter does nothing
then); the name of a built-in is refused and the dialog opens again; an
existing name asks before overwriting; a new name stores the relation."""
import time
import unittest

import norek_e2e as e2e

SAVE = "Save relation"


class SaveRelation(unittest.TestCase):
    def save_dialog(self, app, previous=None):
        """The Save relation dialog now open (not `previous`), its OK button
        and the text of its name box."""
        dialog = e2e.wait_for(lambda: [d for d in e2e.dialogs_titled(app, SAVE)
                                       if previous is None or previous.dead],
                              "the Save relation dialog")[0]
        name = dialog.findChildren(lambda n: n.roleName == "text")[0].text
        return dialog, dialog.child("OK", roleName="push button"), name

    def type_name(self, name):
        e2e.type_keys(*name, "Return")

    def test_refusal_overwrite_question_and_new_name(self):
        app = e2e.program()
        e2e.open_sample(app)
        left = e2e.operand_dialogs(app)[0]
        e2e.choose_concrete(left, "parent")

        left.child("Save...", roleName="push button").click()
        dialog, ok, name = self.save_dialog(app)
        self.assertEqual(name, "parent")
        self.assertFalse(ok.sensitive)
        e2e.type_keys("Return")
        time.sleep(0.5)
        self.assertFalse(dialog.dead, "Enter pressed a disabled OK")

        # The proposed name is selected: typing replaces it.
        self.type_name("weekdays")
        box = e2e.alert(app)
        self.assertEqual(e2e.labels(box),
                         ["This name is preoccupied by an abstract relation.\n"
                          "Please choose another name."])
        e2e.press(box, "OK")

        dialog, ok, name = self.save_dialog(app, dialog)
        self.type_name("gender")
        box = e2e.alert(app)
        self.assertEqual(e2e.labels(box), ["A relation of this name already exists.\n"
                                           "Do you wish to overwrite it?"])
        e2e.press(box, "No")

        dialog, ok, name = self.save_dialog(app, dialog)
        self.type_name("kin")
        e2e.wait_for(lambda: dialog.dead, "the dialog to end")
        e2e.wait_for(lambda: left.name == "Operand: Relation: kin", "the new title")
        self.assertIn("kin", e2e.concrete_names(e2e.operand_dialogs(app)[1]))


if __name__ == "__main__":
    e2e.main()
