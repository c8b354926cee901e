#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into fuzz/corpus/<target>/.

Seeds come from the project's own files: the sample database and its
literal text, the help text and the scrambled help file, and statements
and macros as the expression tests use them. Usage:
  make_corpus.py <sample.ndb> <Norek.hlp>
(both are made by a build: the targets norek_sample and norek_help_file).
"""
import pathlib
import re
import sys

here = pathlib.Path(__file__).resolve().parent
root = here.parent
corpus = here / "corpus"


def put(target, name, data):
    folder = corpus / target
    folder.mkdir(parents=True, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("latin-1")
    (folder / name).write_bytes(data)


def main():
    ndb = pathlib.Path(sys.argv[1]).read_bytes()
    hlp = pathlib.Path(sys.argv[2]).read_bytes()
    sample = (root / "data" / "norek_sample.txt").read_bytes()
    helptext = (root / "data" / "norek_help.txt").read_bytes()
    # The inputs merged in from long fuzzing runs, named by their SHA-1,
    # stay; the seeds made here are made anew.
    for old in corpus.glob("*/*"):
        if not re.fullmatch(r"[0-9a-f]{40}", old.name):
            old.unlink()

    # Database files: the sample, cut at section borders and inside records.
    put("database", "sample.ndb", ndb)
    cut = ndb.index(b"Ternary")
    put("database", "vocabulary_only.ndb", ndb[:cut])
    put("database", "ternary_only.ndb", ndb[cut:])
    put("database", "cut_in_record.ndb", ndb[: cut + 40])
    # Sound files end with the empty line that closes the Ternary section.
    put("database", "empty_sections.ndb", "Vocabulary\n\nTernary\n\n")
    put("database", "small.ndb", "Vocabulary\n1684103779 1819631974\n1701999987 2\nTernary\n"
        "1886413926 1 1836278016\n1 1885431148 0\n\n")
    head = ndb[: ndb.index(b"\n", cut + 80) + 1] + b"\n"
    put("database", "crlf.ndb", head.replace(b"\n", b"\r\n"))

    # Literal files: the sample in pieces, CR LF line ends, long words, groups.
    lines = sample.split(b"\n")
    for i in range(0, len(lines), 20):
        put("literal", "sample_%02d.txt" % (i // 20), b"\n".join(lines[i:i + 20]) + b"\n")
    put("literal", "sample.txt", sample)
    put("literal", "crlf.txt", b"\r\n".join(lines[:10]))
    put("literal", "cr_ending_word.txt", "capital\tBelgium\tBrusce[x\x01\r\x00founders\n"
        "a\tb\tc\r\r\n")
    put("literal", "long_words.txt", "relationship\tgrandparentofsomeone\tx\n"
        "a\tb\n\tonlyright\nfour\tmore\tthan\tthree\tfields\n")

    # Macros and script texts, as the expression and macro tests write them.
    macros = {
        "assign.mac": "r1 = parent * parent ;\ngrand = r1 | ~r1 ;\n",
        "groups.mac": "r1 = /parent ;\nr2 = #r1 ;\nx , y ;\nr3 = ~/a ;\n",
        "project.mac": "1 % parent ;\n2 % parent ;\n3 % parent ;\nr1 = a - b & c ;\n",
        "builtins.mac": "r1 = weekdays ;\nunion = weekdays | sqrt ;\nr2 = lessthan * a ;\n",
        "comments.mac": "/* a * b / c */ d ;\ne = a ; // the rest\nr1 = a &\nb ;\n/* open\n",
        "files.mac": "> open 'sample.ndb' ;\n> import 'sample.txt' ;\n> runmacro 'a.mac' ;\n",
        "self.mac": "r1 = a ;\n> runmacro 'input.mac' ;\n",
        "errors.mac": "a.b ;\nr1 = (a ? b) ;\n> Open 'x.ndb' ;\n'x' ;\ncard = a ;\n",
        "nesting.mac": "r1 = ~(a | (b & (c * (d - e)))) ;\na & b ) ; c ;\nr1 = (a | b ;\n",
        "pairs.mac": "12 , longerword ;\nr1 = a , b ;\nd = (x , y) ;\nr10 = a ; R1 = b ;\n",
        "bytes.mac": "d = a ;\n\x80\x81 ;\r\ne = a ;\n\x01\x02 a\x00 ; e = a ;\n",
        "long_line.mac": "d = a ;\n" + "x" * 200 + "\ne = a ;\n",
        "stale_values.mac": "> open 'sample.ndb' ;\nr2 = somewhere , longwordhere ;\n"
                            "> open 'sample.ndb' ;\nc = r2 ;\n",
        "family.mac": "> open 'sample.ndb' ;\nr1 = parent * parent ;\nr2 = r1 & gender ;\n"
                      "older = age * lessthan ;\nr3 = card * parent ;\n",
    }
    for name, text in macros.items():
        put("macro", name, text)

    # Settings files.
    settings = {
        "defaults.txt": "250 250 0\n0:",
        "large.txt": "1000 300 0\n0:",
        "macro.txt": "100 120 1\n5:a.mac",
        "path.txt": "250 250 1\n11:c:\\m\\go.txt",
        "broken.txt": "12 x 1\n3:ab",
        "negative.txt": "-5 40 2\n-1:",
        "crlf.txt": "10 20 1\r\n5:b.mac",
    }
    for name, text in settings.items():
        put("settings", name, text)

    # Help texts: the whole readable text in pieces of whole topics.
    topics = helptext.split(b"\n#")
    piece, n = b"", 0
    for i, topic in enumerate(topics):
        piece += (b"#" if i else b"") + topic + b"\n"
        if len(piece) > 2500 or i == len(topics) - 1:
            put("help", "help_%02d.txt" % n, piece)
            piece, n = b"", n + 1
    put("help", "small.txt", "intro\r\n#a First\r\nSee Second here.\r\n#b Second\r\nFirst and Second.\r\n")

    # Line reader: the scrambled help file in pieces, macros, long lines.
    for i in range(0, min(len(hlp), 12000), 3000):
        put("memfile", "hlp_%02d.bin" % (i // 3000), hlp[i:i + 3000])
    put("memfile", "macro.txt", macros["comments.mac"])
    put("memfile", "long.txt", "a\n" + "y" * 179 + "\n" + "z" * 178 + "\nend")
    put("memfile", "crlf.txt", "one\r\ntwo\r\n\r\nthree")

    # Tables.
    tables = {
        "people.txt": " \tage\tcity\ntom\t31\tparis\nann\t28\trome\n",
        "named.txt": "name\tage\ntom\t31\n",
        "wide.txt": "k" + "".join("\tc%d" % i for i in range(25)) + "\n" +
                    "row" + "".join("\tv%d" % i for i in range(25)) + "\n",
        "gaps.txt": "\tage\t\tcity\n\t\ttom\t31\n\nann\t\trome\nlast line",
        "long.txt": "x\ty\n" + "a" * 190 + "\tb\nc\td\n",
    }
    for name, text in tables.items():
        put("table", name, text)
    put("table", "sample.txt", sample[:800])


if __name__ == "__main__":
    main()
