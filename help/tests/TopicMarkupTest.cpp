#include <string>
#include <vector>

#include "HelpTestSupport.h"
#include "IndexSearch.h"
#include "TopicMarkup.h"

namespace {

using helptest::Scrambled;
using helptest::TempFile;
using Ranges = std::vector<TextRange>;

using TopicMarkupTest = helptest::LoadedHelpFixture;

TEST_F(TopicMarkupTest, ItalicsForCapitalisedWordsInsideASentence) {
  ASSERT_TRUE(
      Load("#A Head\r\nSee the Apply button. Use Operand dialogs.\r\n"
           "#B Head\r\nOperandDlg\r\nABC\r\nend: Xy? Zz\r\nI am Q.\r\n"
           "#C Head\r\nopen At the end Open"));
  EXPECT_EQ(ItalicRanges(mgr, 0), (Ranges{{8, 13}, {26, 33}}));
  // 'Dlg' inside 'OperandDlg'; nothing in 'ABC', after ':' and '?', nor the
  // one-letter 'Q'. CR is no sentence end, so 'ABC' starts after it.
  EXPECT_EQ(ItalicRanges(mgr, 1), (Ranges{{7, 10}}));
  // 'At' follows a word; 'Open' is still open at the end of the text.
  EXPECT_EQ(ItalicRanges(mgr, 2), (Ranges{{5, 7}}));
}

TEST_F(TopicMarkupTest, CrossReferencesAreUnderlinedNotItalic) {
  ASSERT_TRUE(
      Load("#Operand Operand dialog\r\ntext\r\n"
           "#Script Script dialog\r\nUse the Operand dialog or The Script dialog.\r\n"));
  EXPECT_EQ(UnderlineRanges(mgr, 1), (Ranges{{30, 43}, {8, 22}}));
  EXPECT_EQ(XrefAt(mgr, 1, 7), -1);
  EXPECT_EQ(XrefAt(mgr, 1, 8), 0);
  EXPECT_EQ(XrefAt(mgr, 1, 21), 0);
  EXPECT_EQ(XrefAt(mgr, 1, 22), -1);
  EXPECT_EQ(XrefAt(mgr, 1, 30), 1);
  EXPECT_EQ(XrefAt(mgr, 1, 42), 1);
  EXPECT_EQ(XrefAt(mgr, 1, 43), -1);
  // 'The' is outside every reference; 'Script' inside one.
  EXPECT_EQ(ItalicRanges(mgr, 1), (Ranges{{26, 29}}));
  EXPECT_EQ(UnderlineRanges(mgr, 0), Ranges{});
}

TEST_F(TopicMarkupTest, IndexListsTopicsWithAWordStartingWithTheSearchText) {
  ASSERT_TRUE(
      Load("#A Alpha\r\nx the OPERATOR\r\n#B Beta\r\nx cooperate\r\n"
           "#C Gamma\r\nx Operand\r\n#D Delta\r\nnothing\r\n"));
  EXPECT_EQ(IndexRows(mgr, "oper"), (std::vector<int>{0, 2}));
  EXPECT_EQ(IndexRows(mgr, "OPER"), (std::vector<int>{0, 2}));
  EXPECT_EQ(IndexRows(mgr, ""), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(IndexRows(mgr, "   "), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(IndexRows(mgr, "zebra"), std::vector<int>{});
}

}  // namespace
