"""Smoke test: start NorekDB, open the sample database from the File menu,
answer the message it shows, and quit from the File menu."""
import unittest

import norek_e2e as e2e


class SampleAndExit(unittest.TestCase):
    def test_open_the_sample_and_exit(self):
        app = e2e.program()
        self.assertEqual(e2e.main_window(app).name, "Untitled - Norek")

        self.assertIn("10 concrete relations imported and ready to use.", e2e.open_sample(app))
        self.assertIn("Norek file 'norek_sample.ndb' opened", e2e.log_lines())

        e2e.run_menu(app, "File", "Exit")
        e2e.program_ended()


if __name__ == "__main__":
    e2e.main()
