// Naming a table's columns: the order the columns are offered in, what each
// answer leaves in the names list, and the first row shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ColumnNaming.h"
#include "ListTexts.h"

namespace {

// Answers, one letter each: a = Add with the proposed name, A = Add with
// "typed", s = Skip, l = Add all, f = Finish (OK).
void Answer(ColumnNaming& naming, const std::string& answers) {
  for (char a : answers) {
    switch (a) {
      case 'a':
        naming.Add(naming.ProposedName());
        break;
      case 'A':
        naming.Add("typed");
        break;
      case 's':
        naming.Skip();
        break;
      case 'l':
        naming.AddAll();
        break;
      case 'f':
        naming.Finish();
        break;
    }
  }
}

TEST(ColumnNamingTest, AnswersDecideTheNamesInColumnOrder) {
  struct Case {
    std::vector<std::string> header;
    std::string answers;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {{"", "age", "city"}, "aa", {"", "age", "city"}},
      {{"", "age", "city"}, "as", {"", "age", ""}},
      {{"", "age", "city"}, "Aa", {"", "typed", "city"}},
      // Add all keeps the header names of this and every later column.
      {{"", "age", "city", "zip"}, "sl", {"", "", "city", "zip"}},
      // OK skips every column not yet decided.
      {{"", "age", "city", "zip"}, "af", {"", "age", "", ""}},
      {{"", "age", "city"}, "f", {"", "", ""}},
      // The corner cell never names a relation.
      {{"person", "age"}, "a", {"", "age"}},
      // Answers after the last column change nothing.
      {{"", "age"}, "aAs", {"", "age"}},
      {{}, "aslf", {}},
  };
  for (const Case& c : cases) {
    List<String> names = Names(c.header);
    ColumnNaming naming(names);
    Answer(naming, c.answers);
    Answer(naming, "f");
    EXPECT_EQ(Texts(names), c.names) << c.answers;
  }
}

TEST(ColumnNamingTest, OffersEachColumnWithItsHeaderCell) {
  List<String> names = Names({"", "age", "city"});
  ColumnNaming naming(names);
  ASSERT_TRUE(naming.Offering());
  EXPECT_EQ(naming.Column(), 1);
  EXPECT_STREQ(naming.ProposedName(), "age");
  naming.Skip();
  EXPECT_EQ(naming.Column(), 2);
  EXPECT_STREQ(naming.ProposedName(), "city");
  naming.Add("town");
  EXPECT_FALSE(naming.Offering());
}

TEST(ColumnNamingTest, AHeaderOfOneCellOffersNothing) {
  for (const std::vector<std::string>& header :
       {std::vector<std::string>{}, std::vector<std::string>{"key"}}) {
    List<String> names = Names(header);
    ColumnNaming naming(names);
    EXPECT_FALSE(naming.Offering());
    EXPECT_EQ(naming.Column(), 0);
  }
}

TEST(ColumnNamingTest, FirstRowJoinsTheHeaderAndTheCornerProposesIt) {
  struct Case {
    std::vector<std::string> header;
    const char* firstRow;
    bool include;
  };
  const Case cases[] = {
      {{"a", "b", "c"}, "a|b|c|", true},
      {{"", "age"}, "|age|", false},
      // A corner of blanks counts as empty; a tab is no blank.
      {{"  ", "age"}, "  |age|", false},
      {{}, "", false},
  };
  for (const Case& c : cases) {
    List<String> names = Names(c.header);
    ColumnNaming naming(names);
    EXPECT_STREQ(naming.FirstRow(), c.firstRow);
    EXPECT_EQ(naming.IncludeFirstRowProposed(), c.include) << c.firstRow;
  }
}

}  // namespace
