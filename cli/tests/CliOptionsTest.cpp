// The option parser of norek: what each command line asks for, and the
// one-line reason for each usage error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CliOptions.h"

namespace {

// Parses `args` (without the program name); the error text, "" on success.
std::string Parse(std::vector<const char*> args, CliOptions& options) {
  // Puts the program name in front so the vector has the shape of a real argv, whose first entry
  // names the program and is not an option.
  args.insert(args.begin(), "norek");
  std::string error;
  const bool ok = ParseCliOptions(static_cast<int>(args.size()), args.data(), options, error);
  // The returned flag and the error text must agree: true comes with an empty message and false
  // with a non-empty one. Because of this, callers may check only the returned string.
  EXPECT_EQ(ok, error.empty()) << error;
  return error;
}

TEST(CliOptions, ActionsKeepTheirOrderAndValues) {
  CliOptions o;
  // Mixes short and long spellings, `--name=value` and separate values, and two macro actions.
  // Each action is kept as its own entry in command-line order, and the first bare word is taken
  // as the database.
  ASSERT_EQ(Parse({"db.ndb", "-e", "a", "--macro=m.txt", "--purge", "--import", "t.txt", "-f",
                   "n.txt", "--dump"},
                  o),
            "");
  EXPECT_EQ(o.database, "db.ndb");
  // Actions that take no value, purge and dump, carry an empty argument.
  const std::vector<std::pair<CliAction::Kind, std::string>> expected = {
      {CliAction::Kind::Eval, "a"},      {CliAction::Kind::Macro, "m.txt"},
      {CliAction::Kind::Purge, ""},      {CliAction::Kind::Import, "t.txt"},
      {CliAction::Kind::Macro, "n.txt"}, {CliAction::Kind::Dump, ""}};
  ASSERT_EQ(o.actions.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(o.actions[i].kind, expected[i].first) << i;
    EXPECT_EQ(o.actions[i].argument, expected[i].second) << i;
  }
}

TEST(CliOptions, SettingsAndSwitches) {
  CliOptions o;
  // After `--`, the word `-odd.ndb` is read as the database although it starts with a dash, and
  // `--log=-` keeps the dash as a file name.
  ASSERT_EQ(Parse({"--vocab-capacity", "300", "--ternary-capacity=400", "--format", "describe",
                   "--log=-", "-q", "--", "-odd.ndb"},
                  o),
            "");
  EXPECT_EQ(o.vocabCapacity, 300);
  EXPECT_EQ(o.ternaryCapacity, 400);
  EXPECT_EQ(o.format, CliOptions::Format::Describe);
  EXPECT_EQ(o.logFile, "-");
  EXPECT_TRUE(o.quiet);
  EXPECT_EQ(o.database, "-odd.ndb");
}

TEST(CliOptions, SaveTakesAFileOnlyWhenOneFollows) {
  // In the third case `--dump` after `--save` is read as an action, not as the file. In the last
  // case the second bare `--save` keeps the file named earlier.
  const struct {
    std::vector<const char*> args;
    std::string saveFile;
    size_t actions;
  } cases[] = {
      {{"db.ndb", "--save"}, "", 0},
      {{"db.ndb", "--save", "out.ndb"}, "out.ndb", 0},
      {{"db.ndb", "--save", "--dump"}, "", 1},
      {{"--save=out.ndb"}, "out.ndb", 0},
      {{"--save", "out.ndb", "--save"}, "out.ndb", 0},
  };
  for (const auto& c : cases) {
    CliOptions o;
    // The argument count tells the failing case apart.
    ASSERT_EQ(Parse(c.args, o), "") << c.args.size();
    EXPECT_TRUE(o.save);
    EXPECT_EQ(o.saveFile, c.saveFile);
    EXPECT_EQ(o.actions.size(), c.actions);
  }
}

TEST(CliOptions, UsageErrorsSayWhatIsWrong) {
  // Each misuse is paired with its whole message, compared exactly. Short options refuse `=`,
  // capacities are range-checked and trailing junk such as `12x` is refused, and an empty `--log=`
  // and `--save=` get different wordings.
  const struct {
    std::vector<const char*> args;
    const char* error;
  } cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"-e=x"}, "unknown option '-e=x'"},
      {{"-e"}, "option -e needs a value"},
      {{"--purge=now"}, "option --purge takes no value"},
      {{"--quiet=yes"}, "option --quiet takes no value"},
      {{"--format", "xml"}, "--format takes tsv, describe, csv, nt or json, not 'xml'"},
      {{"--vocab-capacity", "0"},
       "--vocab-capacity takes a whole number from 1 to 16000000, not '0'"},
      {{"--ternary-capacity", "12x"},
       "--ternary-capacity takes a whole number from 1 to 50000000, not '12x'"},
      {{"--log="}, "option --log needs a file name"},
      {{"--save="}, "option --save needs a file name after '='"},
      {{"--save"}, "--save needs a file name when no database is given"},
      {{"a.ndb", "b.ndb"}, "more than one database given: 'b.ndb'"},
  };
  for (const auto& c : cases) {
    CliOptions o;
    EXPECT_EQ(Parse(c.args, o), c.error) << c.args[0];
  }
}

}  // namespace
