// Table conversion: header names, keys, skipped columns, line limits and
// the command without a dialog.
#include <sstream>

#include "TableConversion.h"
#include "CommandsTestSupport.h"

namespace {

// Builds the column-name list ConvertTable takes, in the order of `texts`, inserting each name
// through the iterator made from Detach.
List<String> Names(std::initializer_list<const char*> texts) {
  List<String> names;
  List<String>::Iter at(names.Detach());
  for (const char* t : texts) at.InsertBefore(String(t));
  return names;
}

// Copies the names into std::string values so that gtest can compare their number and print the
// cells when a check fails.
std::vector<std::string> Cells(const List<String>& names) {
  std::vector<std::string> out;
  for (List<String>::Iter n(names); !n.AtEnd(); n.Next()) out.emplace_back(n.Get());
  return out;
}

class TableConversionTest : public ExprTest {};

TEST_F(TableConversionTest, NamedColumnsRelateTheKeyToTheirCells) {
  struct Case {
    const char* table;
    std::initializer_list<const char*> names;
    // The count ConvertTable must answer follows the non-empty names after the key column, not the
    // cells stored: the fourth case answers 2 while storing only one pair.
    int count;
    WordPairs age, city;
  };
  const Case cases[] = {
      {"tom\t31\tparis\n", {"", "age", "city"}, 2, {{"tom", "31"}}, {{"tom", "paris"}}},
      {"tom\t31\tparis\n", {"", "age", ""}, 1, {{"tom", "31"}}, {}},
      // An empty first cell: the next cell is the key and is not stored.
      {"\ttom\tparis\n", {"", "age", "city"}, 2, {}, {{"tom", "paris"}}},
      // A trailing tab gives no cell; two tabs give an empty cell, stored
      // as the empty word.
      {"tom\t\nann\t\t\n", {"", "age", "city"}, 2, {{"ann", ""}}, {}},
      // A last line without line end is converted like the others.
      {"tom\t31\nann\t22", {"", "age", "city"}, 2, {{"tom", "31"}, {"ann", "22"}}, {}},
      // Cells beyond the named columns are ignored.
      {"tom\t31\tparis\textra\n", {"", "age"}, 1, {{"tom", "31"}}, {}},
  };
  for (const Case& c : cases) {
    // Each case starts from an empty store, so Stored sees only the triples of that case.
    env.Empty();
    std::istringstream in(c.table);
    EXPECT_EQ(ConvertTable(in, Names(c.names)), c.count) << c.table;
    EXPECT_EQ(Stored("age"), c.age) << c.table;
    EXPECT_EQ(Stored("city"), c.city) << c.table;
  }
}

TEST_F(TableConversionTest, LinesOfAnyLengthAreConvertedWhole) {
  const std::string longWord(400, 'x');
  // The middle line holds 400 bytes in each cell and ends in CR LF. The expected pairs show it is
  // converted whole, without its CR, and the count stays 1 for the one named column.
  std::istringstream in("tom\t31\n" + longWord + "\t" + longWord + "\r\nann\t22\n");
  EXPECT_EQ(ConvertTable(in, Names({"", "age"})), 1);
  EXPECT_EQ(Stored("age"), (WordPairs{{"tom", "31"}, {longWord, longWord}, {"ann", "22"}}));

  std::istringstream header("\tage\t" + std::string(200, 'c') + "\r\ntom\t31\n");
  const std::vector<std::string> cells = Cells(ReadTableHeader(header));
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[2], std::string(200, 'c'));
  // good() shows that reading the header took only its first line.
  EXPECT_TRUE(header.good()) << "the rows after the header are still to be read";
}

TEST_F(TableConversionTest, HeaderKeepsTwentyCells) {
  std::string line;
  // This builds twenty-five cells, c0 to c24, and only the first twenty, c0 to c19, are expected
  // back.
  for (int i = 0; i < 25; ++i) line += "c" + std::to_string(i) + "\t";
  std::istringstream in(line + "\n");
  const std::vector<std::string> cells = Cells(ReadTableHeader(in));
  ASSERT_EQ(cells.size(), 20u);
  EXPECT_EQ(cells.back(), "c19");
}

TEST_F(TableConversionTest, FullStoreAnswersZeroOrThrows) {
  env.ternary->SetCapacity(1);
  std::istringstream in("tom\t31\tparis\n");
  EXPECT_THROW(ConvertTable(in, Names({"", "age", "city"})), DBError);
  // The first triple fits and stays in the store when the second one throws DBError.
  EXPECT_EQ(env.ternary->count, 1);
}

TEST_F(TableConversionTest, FileCommandKeepsHeaderNamesAndItsCornerRow) {
  // This header has a blank corner cell, and the expected pairs show the header row is not
  // converted as data.
  const std::string blankCorner = WriteFile("people.txt", " \tage\tcity\ntom\t31\tparis\n");
  int count = -1;
  EXPECT_EQ(ConvertTableFile(blankCorner.c_str(), count),
            (Outcome{Kind::Ok, "2 concrete relations imported from table."}));
  EXPECT_EQ(count, 2);
  EXPECT_EQ(Stored("age"), (WordPairs{{"tom", "31"}}));
  EXPECT_NE(Log().find("Text file '" + (dir / "people").string() + "' opened for conversion\n"),
            std::string::npos);
  EXPECT_NE(Log().find("... relation names: Default printing of list\n - elem #0: \n"
                       " - elem #1: age\n - elem #2: city\n\n"),
            std::string::npos);
  EXPECT_NE(Log().find("... 2 concrete relations imported from table.\n"), std::string::npos);

  env.Empty();
  const std::string namedCorner = WriteFile("named.txt", "name\tage\ntom\t31\n");
  EXPECT_EQ(ConvertTableFile(namedCorner.c_str(), count).kind, Kind::Ok);
  EXPECT_EQ(count, 1);
  // When the corner cell holds a word, the header row is converted as well, pairing name with age.
  EXPECT_EQ(Stored("age"), (WordPairs{{"name", "age"}, {"tom", "31"}}));

  EXPECT_EQ(ConvertTableFile((dir / "missing.txt").string().c_str(), count),
            (Outcome{Kind::FileError, ""}));

  env.Empty();
  env.ternary->SetCapacity(1);
  EXPECT_EQ(
      ConvertTableFile(blankCorner.c_str(), count),
      (Outcome{Kind::Capacity, "Database capacity has been reached. 'Convert' interrupted."}));
  // The capacity failure is reported only through the Outcome: no prompt is shown.
  EXPECT_TRUE(prompts.shown.empty());
}

}  // namespace
