"""One writer at a time: while the program has a database open, a norek
that would save it exits 2 naming the program's process, and one that only
reads goes ahead; a file changed on disk is overwritten by the program only
after its question. While a norek holds the file, the program opens it
read-only after a question, and refuses to save it."""
import os
import subprocess
import tempfile
import time
import unittest

import norek_e2e as e2e

NOREK = os.environ["NOREK_CLI"]
SAMPLE = "norek_sample.ndb"
SAMPLE_PATH = os.path.join(e2e.FOLDER, SAMPLE)
LOCK = os.path.join(e2e.FOLDER, "." + SAMPLE + ".lock")
# Set when the program runs (not while run_e2e.sh prepares the folder).
PROGRAM = os.environ.get("NOREK_E2E_PID", "")


def norek(*args, **kwargs):
    """Runs norek beside the program, in a folder of its own (its log must
    not take the program's), on the program's sample database."""
    folder = tempfile.mkdtemp(dir=e2e.FOLDER)
    return subprocess.run([NOREK, "-q", *args], cwd=folder, capture_output=True, text=True,
                          **kwargs)


def read(path):
    with open(path, "rb") as f:
        return f.read()


class OneWriter(unittest.TestCase):
    def answer(self, app, text, button):
        """Checks the message box now shown says `text` and presses `button`."""
        box = e2e.alert(app)
        self.assertEqual(e2e.labels(box), [text])
        e2e.press(box, button)
        e2e.wait_for(lambda: box.dead, "the message box to close")

    def test_1_the_program_holds_its_database(self):
        app = e2e.program()
        e2e.open_sample(app)
        e2e.wait_for(lambda: os.path.exists(LOCK), "the lock file")
        original = read(SAMPLE_PATH)

        refused = norek(SAMPLE_PATH, "-e", "fromcli = (c1 , c2)", "--save")
        self.assertEqual(refused.returncode, 2)
        self.assertEqual(refused.stderr,
                         "norek: cannot write database '%s': another NorekDB process "
                         "(process id %s) has it open\n" % (SAMPLE_PATH, PROGRAM))
        self.assertEqual(read(SAMPLE_PATH), original)

        reader = norek(SAMPLE_PATH, "-e", "parent")
        self.assertEqual(reader.returncode, 0, reader.stderr)
        self.assertNotEqual(reader.stdout, "")

        # Someone who takes no lock replaces the file.
        copy = os.path.join(e2e.FOLDER, "copy.ndb")
        made = norek(SAMPLE_PATH, "-e", "fromcli = (c1 , c2)", "--save", copy)
        self.assertEqual(made.returncode, 0, made.stderr)
        os.replace(copy, SAMPLE_PATH)
        theirs = read(SAMPLE_PATH)

        question = ("The Norek file '%s' has changed on disk since it was opened or last "
                    "saved.  Do you wish to overwrite it?" % SAMPLE)
        e2e.run_menu(app, "File", "Save")
        self.answer(app, question, "No")
        self.assertEqual(read(SAMPLE_PATH), theirs)
        self.assertEqual(norek(SAMPLE_PATH, "-e", "fromcli").stdout, "c1\tc2\n")

        e2e.run_menu(app, "File", "Save")
        self.answer(app, question, "Yes")
        e2e.wait_for(lambda: read(SAMPLE_PATH) == original, "the program's database on disk")

        # Written by the program: the next save asks nothing.
        saved = e2e.log_lines().count("Norek file '%s' saved" % SAMPLE)
        e2e.run_menu(app, "File", "Save")
        e2e.wait_for(lambda: e2e.log_lines().count("Norek file '%s' saved" % SAMPLE) > saved,
                     "the next save")
        self.assertIsNone(app.findChild(lambda n: n.roleName == "alert", retry=False,
                                        requireResult=False))

        e2e.run_menu(app, "File", "New")
        e2e.wait_for(lambda: not os.path.exists(LOCK), "the lock to be given up")

    def test_2_a_database_norek_holds_opens_read_only(self):
        app = e2e.program()
        holder = subprocess.Popen([NOREK, "-q", "--log", "/dev/null", SAMPLE_PATH, "--save"],
                                  stdin=subprocess.PIPE, text=True,
                                  cwd=tempfile.mkdtemp(dir=e2e.FOLDER))
        e2e.wait_for(lambda: os.path.exists(LOCK) and read(LOCK) == b"%d\n" % holder.pid,
                     "norek to hold the database")
        try:
            e2e.run_menu(app, "File", "Sample")
            self.answer(app, "Another NorekDB process (process id %d) has the Norek file '%s' "
                        "open.  Do you wish to open it read-only?" % (holder.pid, SAMPLE), "Yes")
            box = e2e.alert(app)
            e2e.press(box, "OK")  # the relation count
            e2e.wait_for(lambda: e2e.main_window(app).name == "norek_sample - Norek",
                         "the sample's title")
            before = read(SAMPLE_PATH)

            e2e.run_menu(app, "File", "Save")
            self.answer(app, "Norek file '%s' could not be saved: another NorekDB process "
                        "(process id %d) has it open, and it is read-only here; Save As saves "
                        "the database under another name" % (SAMPLE, holder.pid), "OK")
            self.assertEqual(read(SAMPLE_PATH), before)
        finally:
            holder.communicate("more = parent\n", timeout=30)
        self.assertEqual(holder.returncode, 0)
        self.assertNotEqual(read(SAMPLE_PATH), before)

        # The lock is free now, but the file is not the one the program read.
        e2e.run_menu(app, "File", "Save")
        self.answer(app, "The Norek file '%s' has changed on disk since it was opened or last "
                    "saved.  Do you wish to overwrite it?" % SAMPLE, "No")
        time.sleep(0.5)
        self.assertEqual(norek(SAMPLE_PATH, "-e", "more * parent").returncode, 0)


if __name__ == "__main__":
    e2e.main()
