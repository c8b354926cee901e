"""The help reaches a screen reader: the topic window's text is a read-only
text on the accessibility bus whose words can be read out."""
import unittest

import pyatspi

import norek_e2e as e2e


class HelpTextIsReadable(unittest.TestCase):
    def test_the_topic_text_is_read_through_the_accessibility_bus(self):
        app = e2e.program()
        e2e.run_menu(app, "Help", "Help...")
        topic = e2e.wait_for(
            lambda: [w for w in e2e.windows(app) if w.name.startswith("Help Topic 1: ")],
            "the help topic window")[0]
        text = e2e.wait_for(lambda: topic.findChild(lambda n: n.roleName == "text",
                                                    retry=False, requireResult=False),
                            "the topic text")
        self.assertIn("NorekDB is a database program", text.queryText().getText(0, -1))
        self.assertFalse(text.getState().contains(pyatspi.STATE_EDITABLE))


if __name__ == "__main__":
    e2e.main()
