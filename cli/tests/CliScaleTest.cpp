// End-to-end tests of the store's growth in `norek` and of its result
// printing: the store grows as it fills, from the settings file's
// capacities when there is one; capacities on the command line, or a
// settings file that fixes them, keep their exact limits. The
// printed words come out byte for byte, however long or odd.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CliTestSupport.h"

namespace {

// `count` triples over two relations, with long words (vocabulary entries)
// in both places, in file order.
struct Triples {
  std::string file;       // the literal file
  std::string relationA;  // the pairs of relation "a" as norek prints them
};

Triples MakeTriples(int count) {
  Triples t;
  for (int i = 0; i < count; ++i) {
    const std::string left = "left word number " + std::to_string(i);
    const std::string right = std::to_string(i % 977);
    const std::string line = left + "\t" + right + "\n";
    t.file += (i % 2 == 0 ? "a\t" : "b\t") + line;
    if (i % 2 == 0) t.relationA += line;
  }
  return t;
}

TEST_F(CliTest, WithoutCapacitiesTheStoreGrowsThroughImportSaveAndReopen) {
  const Triples triples = MakeTriples(100000);
  const std::string facts = Write("facts.txt", triples.file);
  NorekRun imported = Norek({"--import", facts, "--save", "facts.ndb"});
  ASSERT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(imported.err, "norek: 2 concrete relations imported and ready to use.\n");
  const std::string log = ReadAll(dir / "norek_log.txt");
  EXPECT_NE(log.find("...capacities: vocabulary: 250, ternary base: 250\n"
                     "...startup macro: off, file: \n"
                     "...capacities grow as the store fills\n"),
            std::string::npos);

  NorekRun reopened = Norek({"-q", "facts.ndb", "-e", "a", "--export", "again.txt"});
  ASSERT_EQ(reopened.status, 0) << reopened.err;
  EXPECT_TRUE(reopened.out == triples.relationA) << "the printed pairs differ";
  EXPECT_TRUE(ReadAll(dir / "again.txt") == triples.file) << "the exported triples differ";
}

TEST_F(CliTest, CapacitiesGivenAreKeptExactly) {
  const std::string facts = Write("facts.txt", MakeTriples(300).file);
  NorekRun limited = Norek({"--ternary-capacity", "250", "--import", facts});
  EXPECT_EQ(limited.status, 3);
  EXPECT_EQ(limited.err, "norek: Database capacity has been reached. 'Import' interrupted.\n");
  EXPECT_EQ(ReadAll(dir / "norek_log.txt").find("grow"), std::string::npos);

  Write("norek_settings.txt", "250 250 0\n0:");
  EXPECT_EQ(Norek({"--import", facts}).status, 0) << "the settings file's capacities are a start";
  Write("norek_settings.txt", "250 250 0\n0:\nfixed capacities\n");
  NorekRun fixed = Norek({"--import", facts});
  EXPECT_EQ(fixed.status, 3) << "the settings file keeps its capacities fixed";
  EXPECT_EQ(fixed.err, "norek: Database capacity has been reached. 'Import' interrupted.\n");

  NorekRun vocabularyGiven = Norek({"--vocab-capacity", "16000000", "--import", facts});
  EXPECT_EQ(vocabularyGiven.status, 3) << "one capacity given keeps the other fixed too";
}

TEST_F(CliTest, GrowingStoreTakesAWholeAssignment) {
  const std::string facts = Write("facts.txt", MakeTriples(300).file);
  NorekRun r = Norek({"-q", "--import", facts, "-e", "c = a | b", "-e", "c & a"});
  EXPECT_EQ(r.status, 0) << r.err;
  // The assignment prints its 300 pairs, the intersection the 150 of a.
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 450);
}

TEST_F(CliTest, PrintedWordsComeOutExactly) {
  const std::string words = Write("words.txt",
                                  "r\tabcdefghijklmnopqrstuvwxyz0123456789 and more\tx\n"
                                  "r\t\ty\n"
                                  "r\tabcd\t\n"
                                  "r\tz\t_G1\n"
                                  "_G\t_G1\tmember one\n"
                                  "_G\t_G1\tm2\n"
                                  "r\tabcdefgh\tabcde\n"
                                  "r\tq\tlong _G2 text\n");
  NorekRun r = Norek({"-q", "--import", words, "-e", "r", "-e", "~r * r"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "abcdefghijklmnopqrstuvwxyz0123456789 and more\tx\n"
            "\ty\n"
            "abcd\t\n"
            "z\t_G1\n"
            "abcdefgh\tabcde\n"
            "q\tlong _G2 text\n"
            "\t\n"
            "_G1\t_G1\n"
            "abcde\tabcde\n"
            "long _G2 text\tlong _G2 text\n"
            "x\tx\n"
            "y\ty\n");
}

}  // namespace

namespace {

// Memory running out: a composition of 10^8 pairs under a limit of the
// address space stops with the memory message and exit status 3; the
// store is as before, so nothing is saved and the database file is
// untouched.
TEST_F(CliTest, MemoryRunningOutIsAnOutcomeNotACrash) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer cannot start under a limit of the address space";
#endif
  std::string text;
  for (int i = 0; i < 10000; ++i) {
    text += "a\tx" + std::to_string(i) + "\thub\n";
    text += "b\thub\ty" + std::to_string(i) + "\n";
  }
  const std::string facts = Write("facts.txt", text);
  ASSERT_EQ(Norek({"-q", "--import", facts, "--save", "pairs.ndb"}).status, 0);
  const std::string saved = ReadAll(dir / "pairs.ndb");
  NorekRun composed =
      Norek({"-q", "pairs.ndb", "-e", "c = a * b", "--save"}, "", "ulimit -v 250000");
  EXPECT_EQ(composed.status, 3) << composed.err;
  EXPECT_EQ(composed.err,
            "norek: Not enough memory: 'Script' interrupted.\n"
            "norek: 'pairs.ndb' not saved after the failure above\n");
  EXPECT_TRUE(ReadAll(dir / "pairs.ndb") == saved) << "the database file changed";
  EXPECT_NE(ReadAll(dir / "norek_log.txt").find("Not enough memory: 'Script' interrupted.\n"),
            std::string::npos);
}

}  // namespace
