// End-to-end tests of the `norek` binary: options, output formats, exit
// statuses, standard output holding results only, macros, file round trips
// and the shipped sample database.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CliTestSupport.h"

namespace {

// Five triples over two relations. Parent links tom to bob, and bob to ann and to pat, so parent *
// parent gives tom to ann and tom to pat; age holds two pairs.
const char* const facts =
    "parent\ttom\tbob\nparent\tbob\tann\nparent\tbob\tpat\nage\ttom\t81\nage\tbob\t55\n";

TEST_F(CliTest, HelpVersionAndUsageErrors) {
  NorekRun help = Norek({"--help"});
  EXPECT_EQ(help.status, 0);
  // Only the section headings are checked, so the help wording may change freely.
  for (const char* section : {"NAME", "SYNOPSIS", "OPTIONS", "EXIT STATUS", "EXAMPLES"})
    EXPECT_NE(help.out.find(section), std::string::npos) << section;
  EXPECT_EQ(Norek({"--version"}).out, "norek (NorekDB) 1.0.0\n");

  // Every misuse must exit with status 2, print nothing on standard output and begin its message
  // with `norek: `. The value 99999999999 is above the allowed capacity range.
  const std::vector<std::vector<std::string>> misuses = {
      {"--bogus"},
      {"--format", "xml"},
      {"--vocab-capacity", "0"},
      {"--ternary-capacity", "99999999999"},
      {"--vocab-capacity", "12x"},
      {"--save"},
      {"a.ndb", "b.ndb"},
      {"-e"},
      {"--purge=now"},
  };
  for (const auto& args : misuses) {
    NorekRun r = Norek(args);
    EXPECT_EQ(r.status, 2) << args[0];
    EXPECT_EQ(r.out, "") << args[0];
    EXPECT_NE(r.err.find("norek: "), std::string::npos) << args[0];
  }
  EXPECT_FALSE(fs::exists(dir / "norek_log.txt"));  // nothing ran
}

TEST_F(CliTest, SampleDatabaseOpensWithItsRelationCount) {
  NorekRun r = Norek({NOREK_SAMPLE, "-e", "founders * card"});
  EXPECT_EQ(r.status, 0);
  // Without -q the relation count goes to standard error, leaving standard output to the single
  // result row.
  EXPECT_EQ(r.out, "EEC\t6\n");
  EXPECT_EQ(r.err, "norek: 10 concrete relations imported and ready to use.\n");
  const std::string log = ReadAll(dir / "norek_log.txt");
  // rfind starting at 0 checks that the log begins with the starting line.
  EXPECT_EQ(log.rfind("Norek starting\n", 0), 0u);
  EXPECT_NE(log.find(std::string("Norek file '") + NOREK_SAMPLE + "' opened\n"), std::string::npos);
}

TEST_F(CliTest, ResultsInBothFormats) {
  const std::string db = Write("family.txt", facts);
  ASSERT_EQ(Norek({"-q", "--import", db, "--save", "family.ndb"}).status, 0);

  // Registers persist from one -e to the next; file commands print nothing.
  NorekRun tsv = Norek({"family.ndb", "-q", "-e", "r1 = parent * parent", "-e", "~r1", "-e",
                        "> open 'family.ndb'", "-e", "lessthan"});
  // The assignment prints tom to ann and tom to pat. Then ~r1 prints their inverses, ann to tom
  // and pat to tom, as the expected text shows.
  EXPECT_EQ(tsv.status, 0);
  // The assignment leaves its value as the result; the open prints nothing,
  // nor does a test relation.
  EXPECT_EQ(tsv.out, "tom\tann\ntom\tpat\nann\ttom\npat\ttom\n");
  // With -q and no failure, standard error stays empty.
  EXPECT_EQ(tsv.err, "");

  NorekRun describe = Norek({"family.ndb", "-q", "--format", "describe", "-e", "age"});
  EXPECT_EQ(describe.status, 0);
  // The describe format quotes each word, so the quoted forms are searched for.
  EXPECT_NE(describe.out.find("'tom'"), std::string::npos);
  EXPECT_NE(describe.out.find("'81'"), std::string::npos);
}

TEST_F(CliTest, ExitStatusesStopTheRun) {
  // `x = = y` is refused with status 1, and the later -e is not run.
  NorekRun refused = Norek({"-e", "x = = y", "-e", "weekdays"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.out, "") << "processing stops at the refused text";
  EXPECT_NE(refused.err.find("Error decoding 'y'"), std::string::npos);

  // A ternary capacity of 1 cannot hold the assignment, which gives status 3 and the message
  // naming the interrupted script.
  NorekRun full = Norek({"--ternary-capacity", "1", "-e", "a = weekdays", "-e", "weekdays"});
  EXPECT_EQ(full.status, 3);
  EXPECT_EQ(full.out, "");
  EXPECT_NE(full.err.find("Database capacity has been reached. 'Script' interrupted."),
            std::string::npos);

  // Unreadable inputs, and outputs into a folder that does not exist, all exit 2.
  EXPECT_EQ(Norek({"missing.ndb"}).status, 2);
  EXPECT_EQ(Norek({"-f", "missing.txt"}).status, 2);
  EXPECT_EQ(Norek({"--import", "missing.txt"}).status, 2);
  EXPECT_EQ(Norek({"--convert", "missing.txt"}).status, 2);
  EXPECT_EQ(Norek({"--export", (dir / "no" / "dir.txt").string()}).status, 2);
  EXPECT_EQ(Norek({"--log", (dir / "no" / "log.txt").string(), "--dump"}).status, 2);
}

TEST_F(CliTest, StandardInputIsReadWhenNoActionIsGiven) {
  // With no action given, lines are read from standard input. The first line assigns weekdays and
  // prints it, so the output starts with `1\tMonday`; the refused line sets status 1.
  NorekRun r =
      Norek({"-q"}, "r2 = weekdays\n\n2 % r2 & (1, Monday | 7, Sunday)\nbad = = x\nweekdays\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out.substr(0, 9), "1\tMonday\n");
  EXPECT_EQ(r.out.find("bad"), std::string::npos);
  EXPECT_NE(r.err.find("Error decoding 'x'"), std::string::npos);
}

TEST_F(CliTest, MacroRunsAndChangesAreSavedOnlyWhenAsked) {
  const std::string db = Write("family.txt", facts);
  ASSERT_EQ(Norek({"-q", "--import", db, "--save", "family.ndb"}).status, 0);
  const std::string before = ReadAll(dir / "family.ndb");
  // The statement spans two lines and ends at the semicolon.
  Write("grand.txt", "grand = parent *\n  parent;\n");

  NorekRun run = Norek({"family.ndb", "-f", "grand.txt", "-e", "grand"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "tom\tann\ntom\tpat\n");
  EXPECT_NE(run.err.find("Macro 'grand' ran OK"), std::string::npos);
  // Without --save the file stays byte for byte as before, although the macro defined grand.
  EXPECT_EQ(ReadAll(dir / "family.ndb"), before);

  // With --save the definition is stored, so a later run can evaluate grand directly.
  EXPECT_EQ(Norek({"family.ndb", "-q", "-f", "grand.txt", "--save"}).status, 0);
  EXPECT_EQ(Norek({"family.ndb", "-q", "-e", "grand"}).out, "tom\tann\ntom\tpat\n");

  // The first statement succeeds and the second is refused. --save then writes nothing, so a is
  // unknown in the next run and prints nothing.
  Write("broken.txt", "a = b;\nc = = d;\n");
  NorekRun broken = Norek({"family.ndb", "-f", "broken.txt", "--save"});
  EXPECT_EQ(broken.status, 1);
  EXPECT_NE(broken.err.find("Error decoding 'd'"), std::string::npos);
  EXPECT_EQ(Norek({"family.ndb", "-q", "-e", "a"}).out, "") << "nothing saved after a failure";
}

TEST_F(CliTest, ImportSaveOpenExportRoundTrip) {
  const std::string source = Write("facts.txt", facts);
  NorekRun saved = Norek({"--import", source, "--save", "copy.txt"});
  EXPECT_EQ(saved.status, 0);
  EXPECT_EQ(saved.err, "norek: 2 concrete relations imported and ready to use.\n");
  ASSERT_TRUE(fs::exists(dir / "copy.ndb")) << "the saved file always gets .ndb";

  EXPECT_EQ(Norek({"copy.ndb", "-q", "--export", "back.txt"}).status, 0);
  // Export writes the triples back in import order, so the text equals the source.
  EXPECT_EQ(ReadAll(dir / "back.txt"), facts);

  NorekRun dump = Norek({"copy.ndb", "-q", "--dump"});
  EXPECT_EQ(dump.status, 0);
  // Dump lists the vocabulary and the ternary base with their tuple counts. The five facts give 5
  // ternary tuples, and the first is the first parent triple.
  EXPECT_EQ(dump.out.substr(0, 26), "\nVocabulary of 1 tuples\n0:");
  EXPECT_NE(dump.out.find("Ternary of 5 tuples\n0: 'parent';  'tom';  'bob';\n"),
            std::string::npos);
}

TEST_F(CliTest, ConversionAndMaintenanceReportOnStandardError) {
  // The header's first cell is empty and the others name the relations age and city. Each later
  // row gives a subject and its values, so city holds tom to paris and ann to paris.
  Write("people.txt", "\tage\tcity\ntom\t31\tparis\nann\t31\tparis\n");
  NorekRun r = Norek({"--convert", "people.txt", "--dedupe", "--purge", "--balance", "-e", "city"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "tom\tparis\nann\tparis\n");
  EXPECT_NE(r.err.find("norek: 2 concrete relations imported from table.\n"), std::string::npos);
  // The converted rows hold no duplicates, so dedupe marks 0.
  EXPECT_NE(r.err.find("Ternary base has marked 0 duplicate tuples for deletion."),
            std::string::npos);
  EXPECT_NE(r.err.find("The vocabulary and ternary database have been purged."), std::string::npos);
  EXPECT_NE(r.err.find("The vocabulary search tree has been balanced."), std::string::npos);
}

TEST_F(CliTest, LogGoesWhereAsked) {
  // `--log -` sends the log to standard error, so no norek_log.txt is made. The logged string
  // shows the -e text with a closing `;` added.
  NorekRun r = Norek({"--log", "-", "-e", "weekdays"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.err.find("Decoding string 'weekdays;'"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "norek_log.txt"));

  EXPECT_EQ(Norek({"--log", "mine.txt", "-e", "weekdays"}).status, 0);
  EXPECT_NE(ReadAll(dir / "mine.txt").find("Decoding string 'weekdays;'"), std::string::npos);
}

TEST_F(CliTest, SettingsFileGivesDefaultCapacities) {
  // The settings file gives default capacities and fixes them. Short words fit, but verylongword
  // overflows the fixed limit and gives status 3, while --vocab-capacity 300 on the command line
  // raises it.
  Write("norek_settings.txt", "2 250 0\n0:\nfixed capacities\n");
  EXPECT_EQ(Norek({"-e", "longname = x , y"}).status, 0) << "one vocabulary entry";
  NorekRun overflow = Norek({"-e", "longname = verylongword , y"});
  EXPECT_EQ(overflow.status, 3);
  EXPECT_EQ(Norek({"--vocab-capacity", "300", "-e", "longrelation = verylongword , x"}).status, 0);
}

}  // namespace
