"""`norek --graph FILE`: the pictures it writes, read back with an XML
parser (SVG) and with the Graphviz tools (DOT).

usage: graph_files_test.py NOREK SAMPLE_DATABASE"""
import os
import pty
import random
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

NOREK, SAMPLE = sys.argv[1], sys.argv[2]
SVG = "{http://www.w3.org/2000/svg}"


def norek(folder, *args):
    return subprocess.run([NOREK, "--log", "-", "-q", *args], cwd=folder,
                          capture_output=True)


def groups(svg_path, kind):
    """The <g class=kind> elements of an SVG file."""
    root = ET.parse(svg_path).getroot()
    return [g for g in root.iter(SVG + "g") if g.get("class") == kind]


def texts(group):
    return ["".join(t.itertext()) for t in group.iter(SVG + "text")]


class GraphFiles(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.dir = self.scratch.name

    def tearDown(self):
        self.scratch.cleanup()

    def path(self, name):
        return os.path.join(self.dir, name)

    def test_nodes_and_edges_are_the_words_and_pairs_of_the_result(self):
        for expression in ("parent", "parent * parent", "~parent | parent"):
            run = norek(self.dir, SAMPLE, "-e", expression, "--graph", "p.svg")
            self.assertEqual(run.returncode, 0, run.stderr)
            pairs = [tuple(line.split("\t")) for line in run.stdout.decode().splitlines()]
            words = {w for pair in pairs for w in pair}
            nodes = groups(self.path("p.svg"), "node")
            self.assertEqual(len(nodes), len(words), expression)
            self.assertEqual(len(groups(self.path("p.svg"), "edge")), len(pairs), expression)
            self.assertEqual(sorted(t for n in nodes for t in texts(n)), sorted(words))

    def test_a_group_is_a_box_of_its_members(self):
        run = norek(self.dir, SAMPLE, "-e", "founders", "--graph", "f.svg")
        self.assertEqual(run.returncode, 0, run.stderr)
        clusters = groups(self.path("f.svg"), "cluster")
        self.assertEqual(len(clusters), 1)
        self.assertEqual(texts(clusters[0]), ["_G0"])
        members = sorted(t for n in groups(self.path("f.svg"), "node") for t in texts(n))
        self.assertEqual(members, sorted(["EEC", "France", "Germany", "Italy", "Belgium",
                                          "Netherlands", "Luxembourg"]))

    def test_words_are_escaped_in_every_format(self):
        # (bytes of the word in the store, text the picture shows)
        cases = [
            (b'q"uote', 'q"uote'),
            (b"back\\", "back\\"),
            (b"\\N", "\\N"),
            (b"\\n", "\\n"),
            (b"<b>", "<b>"),
            (b"a&b", "a&b"),
            (b"&amp;", "&amp;"),
            (b"x  y", "x \u00a0y"),
            (b"caf\xc3\xa9", "caf\u00e9"),
            (b"caf\xe9", "caf\u00e9"),
            (b"\xe6\x97\xa5\xe6\x9c\xac", "\u65e5\u672c"),
            (b"node", "node"),
            (b"'apos'", "'apos'"),
        ]
        with open(self.path("words.txt"), "wb") as f:
            for word, _ in cases:
                f.write(b"w\t" + word + b"\tto\n")
        expected = sorted([shown for _, shown in cases] + ["to"])
        for name in ("w.svg", "w.dot", "w.png"):
            run = norek(self.dir, "--import", "words.txt", "-e", "w", "--graph", name)
            self.assertEqual(run.returncode, 0, run.stderr)
        shown = sorted(t for n in groups(self.path("w.svg"), "node") for t in texts(n))
        self.assertEqual(shown, expected)
        # The DOT file lays out to the same picture with the Graphviz tools.
        subprocess.run(["dot", "-Tsvg", "-o", self.path("dot.svg"), self.path("w.dot")],
                       check=True)
        shown = sorted(t for n in groups(self.path("dot.svg"), "node") for t in texts(n))
        self.assertEqual(shown, expected)
        with open(self.path("w.png"), "rb") as f:
            self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")

    def test_an_empty_result_is_an_empty_picture_with_a_note(self):
        for args in (["-e", "nothing"], []):
            run = norek(self.dir, SAMPLE, *args, "--graph", "e.svg")
            self.assertEqual(run.returncode, 0, run.stderr)
            self.assertEqual(groups(self.path("e.svg"), "node"), [])
            root = ET.parse(self.path("e.svg")).getroot()
            self.assertIn("Empty relation", ["".join(t.itertext()) for t in root.iter(SVG + "text")])

    def test_the_limit_draws_the_first_arrows_and_says_how_many_were_left_out(self):
        run = norek(self.dir, SAMPLE, "-e", "parent", "--graph", "l.svg", "--graph-limit", "3")
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(len(groups(self.path("l.svg"), "edge")), 3)
        self.assertIn(b"norek: graph 'l.svg' shows the first 3 of 10 arrows; 7 left out",
                      run.stderr)
        root = ET.parse(self.path("l.svg")).getroot()
        self.assertIn("The first 3 arrows of 10; 7 left out",
                      ["".join(t.itertext()) for t in root.iter(SVG + "text")])

    def test_a_file_that_cannot_be_written_is_named_and_left_alone(self):
        os.mkdir(self.path("folder.svg"))
        for target in ("missing/p.svg", "folder.svg"):
            run = norek(self.dir, SAMPLE, "-e", "parent", "--graph", target)
            self.assertEqual(run.returncode, 2, target)
            self.assertIn(("norek: cannot write graph '%s': " % target).encode(), run.stderr)
        self.assertEqual(os.listdir(self.path("folder.svg")), [])
        self.assertFalse(os.path.exists(self.path("missing")))
        self.assertEqual([n for n in os.listdir(self.dir) if n.endswith(".tmp")], [])
        run = norek(self.dir, SAMPLE, "-e", "parent", "--graph", "p.jpg")
        self.assertEqual(run.returncode, 2)
        self.assertIn(b".svg, .png or .dot", run.stderr)

    def test_nothing_is_written_after_a_failure(self):
        run = norek(self.dir, SAMPLE, "-e", "parent", "-e", "(", "--graph", "p.svg")
        self.assertEqual(run.returncode, 1)
        self.assertFalse(os.path.exists(self.path("p.svg")))
        self.assertIn(b"'p.svg' not written after the failure above", run.stderr)

    def test_a_long_drawing_shows_the_progress_line_on_a_terminal(self):
        # A tangle of 5,000 arrows takes Graphviz seconds to lay out.
        rnd = random.Random(5)
        with open(self.path("big.txt"), "w") as f:
            for _ in range(5000):
                f.write("r\tw%d\tw%d\n" % (rnd.randrange(2000), rnd.randrange(2000)))
        # The leak checker of a sanitizer build would list its suppressions on
        # the same terminal after the line is erased.
        env = dict(os.environ)
        env["LSAN_OPTIONS"] = (env.get("LSAN_OPTIONS", "") + ":print_suppressions=0").lstrip(":")
        master, slave = pty.openpty()
        run = subprocess.Popen([NOREK, "--import", "big.txt", "-e", "r", "--graph-limit", "5000",
                                "--graph", "big.svg"], cwd=self.dir, stdout=subprocess.DEVNULL,
                               stderr=slave, env=env)
        os.close(slave)
        shown = b""
        while True:
            try:
                chunk = os.read(master, 4096)
            except OSError:  # the terminal's last writer ended
                break
            if not chunk:
                break
            shown += chunk
        os.close(master)
        self.assertEqual(run.wait(), 0, shown)
        self.assertRegex(shown, rb"\rDrawing 'big\.svg' \.\.\. [1-9][0-9]* s\x1b\[K")
        self.assertTrue(shown.endswith(b"\r\x1b[K"), shown)
        self.assertEqual(len(groups(self.path("big.svg"), "edge")), 5000)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
