// norek and the exchange formats: import and export by extension, the
// result formats, refused files and whole round trips compared by --dump.
#include "CliTestSupport.h"

namespace {

// A database of awkward words, written as CSV (the one format beside the
// database file that holds any word).
const char* const awkwardCsv =
    "relation,left,right\r\n"
    "knows,big cat,\"say \"\"hi\"\"\"\r\n"
    "knows,<,\"\"\"\"\r\n"
    "\"a,b\",_:,_:b1\r\n"
    "_:b1,\"\"\"quoted\"\"\",\"\"\"chat\"\"@fr\"\r\n"
    "<http://e/p>,<http://norek.invalid/tom>,http://norek.invalid/tom\r\n"
    "\"line\nbreak\",Zürich,日本語\r\n"
    "tab\there,%41,\" lead\"\r\n"
    "long,"
    "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
    "xxxx"
    "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
    "xxxx,"
    "\"<\"\"_:x\"\">\"\r\n";

class CliExchangeTest : public CliTest {};

}  // namespace

// Each source is dumped once as the reference, then exported to N-Triples, Turtle and CSV and
// imported back alone. Its dump must match byte for byte, so no format may lose or alter any word
// of the sample or of the awkward CSV.
TEST_F(CliExchangeTest, DatabasesGoOutAndComeBackWithTheSameDump) {
  Write("awkward.csv", awkwardCsv);
  for (const char* source : {NOREK_SAMPLE, "awkward.csv"}) {
    // The sample is opened as a database argument, while the CSV has to come in through --import.
    const bool database = std::string(source) == NOREK_SAMPLE;
    std::vector<std::string> open =
        database ? std::vector<std::string>{source} : std::vector<std::string>{"--import", source};
    std::vector<std::string> dump = open;
    dump.push_back("--dump");
    const NorekRun original = Norek(dump);
    ASSERT_EQ(original.status, 0) << original.err;
    for (const char* file : {"out.nt", "out.ttl", "out.csv"}) {
      std::vector<std::string> out = open;
      out.insert(out.end(), {"--export", file});
      ASSERT_EQ(Norek(out).status, 0) << file;
      // Only the exported file is loaded here, so the dump shows exactly what that file kept.
      const NorekRun back = Norek({"--import", file, "--dump"});
      ASSERT_EQ(back.status, 0) << back.err;
      EXPECT_EQ(back.out, original.out) << source << " through " << file;
    }
  }
}

TEST_F(CliExchangeTest, ResultsPrintAsCsvJsonAndNTriples) {
  Write("family.csv",
        "relation,left,right\nparent,tom,\"big, bob\"\nparent,ann,\"say \"\"x\"\"\"\n");
  // Fields holding a comma or quotes come back quoted with doubled quotes, and every row ends with
  // CR LF.
  NorekRun r = Norek({"--import", "family.csv", "-e", "parent", "--format", "csv", "-q"});
  EXPECT_EQ(r.out, "left,right\r\ntom,\"big, bob\"\r\nann,\"say \"\"x\"\"\"\r\n");
  r = Norek({"--import", "family.csv", "-e", "parent", "--format", "json", "-q"});
  EXPECT_EQ(r.out, "[\n  [\"tom\", \"big, bob\"],\n  [\"ann\", \"say \\\"x\\\"\"]\n]\n");
  // A result with no pairs still prints a valid JSON array, "[]".
  r = Norek({"--import", "family.csv", "-e", "parent & empty", "--format", "json", "-q"});
  EXPECT_EQ(r.out, "[]\n");
  // With --base every word becomes an IRI under the base, with spaces and quotes percent-encoded,
  // and the predicate is the stored relation's name, parent.
  r = Norek({"--import", "family.csv", "-e", "parent", "--format", "nt", "-q", "--base",
             "http://example.org/"});
  EXPECT_EQ(
      r.out,
      "<http://example.org/tom> <http://example.org/parent> <http://example.org/big,%20bob> .\n"
      "<http://example.org/ann> <http://example.org/parent> <http://example.org/say%20%22x%22> "
      ".\n");
  // A base that is not an IRI is a usage error, exit status 2.
  r = Norek({"--base", "not an iri"});
  EXPECT_EQ(r.status, 2);
}

// Each bad file is imported after a good one in the same run, which must exit 2, name the line and
// column, and leave no x.ndb behind.
TEST_F(CliExchangeTest, AnUnsoundFileAddsNothingAndSaysWhere) {
  Write("good.nt", "<http://e/a> <http://e/p> <http://e/b> .\n");
  struct Case {
    const char* name;
    std::string text;
    const char* message;
  };
  for (const Case& c : {
           Case{"bad.nt",
                "<http://e/a> <http://e/p> <http://e/b> .\n<http://e/a> <http://e/p> \"x\\q\" .\n",
                "Syntax error in 'bad.nt' at line 2, column 29: invalid escape '\\q'. Nothing was "
                "imported."},
           Case{"bad.nt", "<http://e/a> <http://e/p> <http://e/b>\n",
                "Syntax error in 'bad.nt' at line 2, column 1: unexpected end of file. Nothing was "
                "imported."},
           Case{"bad.nt", std::string("<http://e/a> <http://e/p> \"\xff\" .\n"),
                "Syntax error in 'bad.nt' at line 1, column 29: invalid UTF-8 start 0xFF. Nothing "
                "was imported."},
           Case{"bad.nt", std::string("<http://e/a> <http://e/p> \0 .\n", 30),
                "Syntax error in 'bad.nt' at line 1, column 27: a NUL byte outside a literal. "
                "Nothing was imported."},
           Case{"bad.ttl", "@prefix e: <http://e/> .\ne:a e:p e:b .\nx:a e:p e:b .\n",
                "Syntax error in 'bad.ttl' at line 3, column 1: the prefix of 'x:a' is not "
                "declared. Nothing was imported."},
           Case{"bad.csv", "r,a,b\nr,a\"b,c\n",
                "Syntax error in 'bad.csv' at line 2, column 4: a quote inside a field that does "
                "not begin with one. Nothing was imported."},
       }) {
    Write(c.name, c.text);
    const NorekRun r = Norek({"--import", "good.nt", "--import", c.name, "--save", "x.ndb"});
    EXPECT_EQ(r.status, 2) << c.text;
    // The message is searched for within standard error rather than compared to it whole.
    EXPECT_NE(r.err.find(std::string("norek: ") + c.message), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir / "x.ndb"));
  }
}

// Through --convert, a table's first column gives the left words and each other header a relation,
// as the city result shows. A quoted field keeps its comma and its CR LF, which JSON writes as
// \r\n.
TEST_F(CliExchangeTest, CsvTablesConvert) {
  Write("people.csv", ",age,city\r\ntom,31,\"Paris, France\"\r\nann,,\"New\r\nYork\"\r\n");
  const NorekRun r = Norek({"--convert", "people.csv", "-e", "city", "--format", "json", "-q"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "[\n  [\"tom\", \"Paris, France\"],\n  [\"ann\", \"New\\r\\nYork\"]\n]\n");
  Write("broken.csv", ",age\ntom,\"31\n");
  const NorekRun bad = Norek({"--convert", "broken.csv", "--dump"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("Syntax error in 'broken.csv' at line 2"), std::string::npos) << bad.err;
}
