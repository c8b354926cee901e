"""File > Import reads an N-Triples file chosen in the file dialog, reports the relations it added and
shows them in the operand dialogs with readable words: IRIs under the base
as plain words, a literal with its language tag."""
import os
import unittest

from dogtail import rawinput

import norek_e2e as e2e

TRIPLES = ('<http://norek.invalid/ann> <http://norek.invalid/knows> "Bob"@en .\n'
           '<http://norek.invalid/ann> <http://norek.invalid/likes> <http://example.org/tea> .\n')


class ImportNTriples(unittest.TestCase):
    def test_import_shows_a_relation_of_the_file(self):
        path = os.path.join(e2e.FOLDER, "people.nt")
        with open(path, "w", encoding="utf-8") as f:
            f.write(TRIPLES)
        app = e2e.program()
        e2e.run_menu(app, "File", "Import...")
        chooser = e2e.wait_for(lambda: app.findChild(
            lambda n: n.roleName == "file chooser", retry=False, requireResult=False),
            "the file dialog")
        self.assertEqual(chooser.name, "Import")
        rawinput.keyCombo("<Control>l")
        rawinput.typeText(path)
        rawinput.pressKey("Return")
        box = e2e.alert(app)
        self.assertEqual(e2e.labels(box), ["2 concrete relations imported and ready to use."])
        e2e.press(box, "OK")

        left = e2e.operand_dialogs(app)[0]
        self.assertIn("knows", e2e.concrete_names(left))
        e2e.choose_concrete(left, "knows")
        self.assertEqual(e2e.pairs(left), [("ann", '"Bob"@en')])
        self.assertIn("N-Triples file '%s' imported with 2 triples" % path, e2e.log_lines())


if __name__ == "__main__":
    e2e.main()
