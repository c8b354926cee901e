"""The workbench dialogs' frames as the window manager placed them: at the
opening size each lies within the main window's frame, every control of an
operand dialog (the Size row too) lies within its client area, and so it
stays when the dialog is made taller."""
import unittest

import norek_e2e as e2e

TALLER = 150


def prepare():
    """Opens the sample by argument: the window manager then places the main
    window away from the screen's corner, and the dialogs settle after it."""
    return ["norek_sample.ndb"]


class DialogGeometry(unittest.TestCase):
    def assert_controls_inside(self, dialog, client, when):
        found = e2e.wait_for(lambda: e2e.controls(dialog), "the dialog's controls")
        self.assertIn("Size", [name for _, name, _ in found])
        for role, name, rect in found:
            self.assertTrue(e2e.within(rect, client),
                            "%s: %s %r %s outside the client area %s" % (when, role, name, rect,
                                                                        client))

    def test_frames_within_the_main_window_and_controls_within_the_dialogs(self):
        app = e2e.program()
        main = e2e.main_window(app)
        operands = e2e.operand_dialogs(app)
        # The main window as the window manager has framed it at its size.
        main_frame = e2e.wait_for(
            lambda: [f for _, _, f in e2e.x_windows(main.name)
                     if f == tuple(main.position) + tuple(main.size)],
            "the main window at its size")[0]
        # The dialogs are placed once the main window's bars are laid out,
        # and sized again once the window manager has framed them.
        below_bars = main.position[1] + e2e.toolbar_bottom(app)

        def framed():
            return [w for w in e2e.x_windows(operands[0].name) if w[2][1] >= below_bars] + \
                e2e.x_windows("Operation")

        def settled():
            found = framed()
            return len(found) == 3 and all(e2e.within(f, main_frame) for _, _, f in found) \
                and found[:2]

        try:
            windows = e2e.wait_for(settled, "the dialogs within the main window")
        except AssertionError:
            self.fail("dialog frames %r not all within the main window's %r"
                      % ([f for _, _, f in framed()], main_frame))

        for wid, client, frame in windows:
            # The dialog on the accessibility bus whose frame this is.
            dialog = e2e.wait_for(
                lambda: [d for d in e2e.operand_dialogs(app) if tuple(d.position) == frame[:2]],
                "the dialog framed at %r" % (frame[:2],))[0]
            self.assert_controls_inside(dialog, client, "at the opening size")
            e2e.resize_x_window(wid, client[2], client[3] + TALLER)
            taller = e2e.wait_for(
                lambda: [c for w, c, _ in e2e.x_windows(dialog.name)
                         if w == wid and c[3] == client[3] + TALLER], "the taller dialog")[0]
            # The controls are laid out again once the toolkit has the size.
            e2e.wait_for(lambda: any(r[1] + r[3] > client[1] + client[3]
                                     for role, _, r in e2e.controls(dialog) if role == "label"),
                         "the controls to move down")
            self.assert_controls_inside(dialog, taller, "made taller")


if __name__ == "__main__":
    e2e.main()
