"""The graph window: Graph... in an operand dialog that shows the sample's
"parent" opens a window titled "Graph: " and the dialog's title, which
draws the relation and closes with its dialog; View > Graph of relation
opens the same window for the operand dialog used last."""
import unittest

import norek_e2e as e2e

TITLE = "Graph: Operand: Relation: parent"


class GraphWindow(unittest.TestCase):
    def graph_windows(self, app):
        return [w for w in e2e.windows(app) if w.name.startswith("Graph: ")]

    def test_graph_button_and_view_menu(self):
        app = e2e.program()
        e2e.open_sample(app)
        left = e2e.operand_dialogs(app)[0]
        e2e.choose_concrete(left, "parent")

        e2e.press(left, "Graph...")
        window = e2e.wait_for(lambda: [w for w in self.graph_windows(app) if w.name == TITLE],
                              "the window " + TITLE)[0]
        # The picture is there and tells how much it shows.
        for button in ("Zoom in", "Zoom out", "Fit", "Save...", "Help"):
            window.child(button, roleName="push button")
        e2e.wait_for(lambda: "10 words, 10 arrows" in e2e.labels(window), "the picture's note")

        # Closing the dialog closes its graph window.
        left.child("Size", roleName="label").click()
        e2e.type_keys("Escape")
        e2e.wait_for(lambda: not self.graph_windows(app), "the graph window to close")

        right = e2e.operand_dialogs(app)[-1]
        e2e.choose_concrete(right, "parent")
        e2e.run_menu(app, "View", "Graph of relation")
        e2e.wait_for(lambda: [w for w in self.graph_windows(app) if w.name == TITLE],
                     "the window " + TITLE + " from the View menu")


if __name__ == "__main__":
    e2e.main()
