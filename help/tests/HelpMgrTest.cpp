/*
 * Tests the help manager on small texts that the fixture scrambles into a temporary file and loads
 * through Open of the empty name: how the text is cut into topics, which cross-references are
 * found and in what order, how Search and TopicIx answer, and which files are refused, judged by
 * the recorded message boxes and the captured log.
 */
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "HelpMgr.h"
#include "HelpTestSupport.h"

namespace {

using helptest::Scrambled;
using helptest::TempFile;

// Cross-references of topic i as (topic, offset), in list order.
std::vector<std::pair<int, int>> Refs(const HelpMgr& mgr, int i) {
  std::vector<std::pair<int, int>> refs;
  for (HelpMgr::RefIter it = mgr.GetTopics(i); !it.AtEnd(); it.Next())
    refs.emplace_back(it.Get().topic, it.Get().offset);
  return refs;
}

using Refs_t = std::vector<std::pair<int, int>>;

const std::string twoTopics =
    "#Operand Operand dialog\r\nText\r\n#Script Script window\r\nSee the Operand dialog.";

using HelpMgrTest = helptest::LoadedHelpFixture;

TEST_F(HelpMgrTest, CutsTheTextIntoTopics) {
  ASSERT_TRUE(Load(twoTopics));
  ASSERT_EQ(mgr.Topics(), 2);
  EXPECT_STREQ(mgr.GetMark(0), "Operand");
  EXPECT_STREQ(mgr.GetMark(1), "Script");
  EXPECT_STREQ(mgr.GetHead(0), "Operand dialog");
  EXPECT_STREQ(mgr.GetHead(1), "Script window");
  // 'Operand dialog' counts 14 characters and 'Script window' 13, from after the mark's blank up
  // to the CR LF.
  EXPECT_EQ(mgr.HeadLength(0), 14);
  EXPECT_EQ(mgr.HeadLength(1), 13);
  // A text runs up to the next '#', so topic 0 keeps its CR LF; the last topic's text runs to the
  // end.
  EXPECT_STREQ(mgr.GetText(0), "Text\r\n");
  EXPECT_STREQ(mgr.GetText(1), "See the Operand dialog.");
  EXPECT_EQ(Refs(mgr, 0), Refs_t{});
  // 'See the ' is eight characters, so topic 0's head is met at offset 8; 'Text' holds no head.
  EXPECT_EQ(Refs(mgr, 1), (Refs_t{{0, 8}}));
  EXPECT_NE(Log().find("Help file '" + file.Path() + "' opened with 2 topics\n"),
            std::string::npos);
}

TEST_F(HelpMgrTest, NoMarkWhileNothingIsLoaded) { EXPECT_STREQ(mgr.GetMark(0), ""); }

TEST_F(HelpMgrTest, IgnoresTextBeforeTheFirstHeaderAndHashesInsideLines) {
  ASSERT_TRUE(Load("preface\r\n#A First\r\nsee #B here\r\n#B Second\r\nlast"));
  // Only a '#' that begins a line starts a topic, so '#B' inside a line stays in topic 0's text.
  ASSERT_EQ(mgr.Topics(), 2);
  EXPECT_STREQ(mgr.GetText(0), "see #B here\r\n");
  EXPECT_STREQ(mgr.GetText(1), "last");
}

TEST_F(HelpMgrTest, HeaderWithEmptyHeadOrBareLineFeed) {
  ASSERT_TRUE(Load("#A \nx\n#B Head\ny"));
  EXPECT_STREQ(mgr.GetMark(0), "A");
  EXPECT_EQ(mgr.HeadLength(0), 0);
  EXPECT_STREQ(mgr.GetHead(0), "");
  EXPECT_STREQ(mgr.GetHead(1), "Hea");  // the line end is taken as two characters
}

TEST_F(HelpMgrTest, CrossReferencesNewestTopicFirstAtTheirFirstOccurrence) {
  ASSERT_TRUE(
      Load("#a Alpha\r\nAlpha again, Gamma and Beta, Beta again\r\n"
           "#b Beta\r\nBeta first is no reference; Alpha is.\r\n"
           "#c Gamma\r\nxGamma and Gammas; # Alpha after a hash\r\n"));
  // 'Alpha again, ' is 13 characters and 'Alpha again, Gamma and ' 23; Beta counts once, at its
  // first occurrence, and topic 2 comes before topic 1. Alpha at offset 0 is missing, as a match
  // there reads as none.
  EXPECT_EQ(Refs(mgr, 0), (Refs_t{{2, 13}, {1, 23}}));
  EXPECT_EQ(Refs(mgr, 1), (Refs_t{{0, 28}}));
  // 'xGamma' starts no word, and Alpha after the '#' is past where the search stops.
  EXPECT_EQ(Refs(mgr, 2), (Refs_t{{2, 11}}));  // its own head, as the start of 'Gammas'

  std::ostringstream printed;
  HelpMgr::xrefData x{2, 13};
  printed << x;
  EXPECT_EQ(printed.str(), "xrefData: 2,13");
}

TEST_F(HelpMgrTest, CrossReferenceListPrintsItsElements) {
  ASSERT_TRUE(Load(twoTopics));
  List<HelpMgr::xrefData> refs;
  refs.Prepend(new HelpMgr::xrefData{Refs(mgr, 1)[0].first, Refs(mgr, 1)[0].second});
  std::ostringstream printed;
  refs.Print(printed);
  EXPECT_EQ(printed.str(), "Default printing of list\n - elem #0: xrefData: 0,8\n\n");
}

TEST_F(HelpMgrTest, SearchFindsWordStarts) {
  ASSERT_TRUE(
      Load("#A Head\r\nx Operand the(Operand xOperand 'quoted\" \"q2 a-b c/d Operands\r\nline\r\n"
           "#B Head\r\nxOperand yOperand\r\n"));
  struct Case {
    const char* pattern;
    bool exactCase;
    int topic;
    int expected;
  };
  // Topic 0's text puts the first 'Operand' at 2 after 'x ', and the CR LF at 60 and 61 before
  // 'line' at 62; 'x o' does match, but at offset 0, which reads as none.
  const Case cases[] = {
      {"operand", false, 0, 2},  // 'Operand' after a blank, case ignored
      {"operand", true, 0, 0},   // the case matters when asked
      {"Operand", true, 0, 2},
      {"", false, 0, 0},
      {"operand", false, 1, 0},  // 'xOperand' is no word start
      {"quoted", false, 0, 32},  // after an apostrophe
      {"q2", false, 0, 41},      // after a double quote
      {"b", false, 0, 46},       // after '-'
      {"d", false, 0, 50},       // after '/'
      {"line", false, 0, 62},    // after CR LF
      {"operands", false, 0, 52},
      {"x o", false, 0, 0},  // a blank in the pattern matches a blank in the text
      {"zzz", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(mgr.Search(c.topic, c.pattern, c.exactCase), c.expected);
  }
}

TEST_F(HelpMgrTest, SearchFindsAWordAfterAParenthesisAndStopsAtAHash) {
  ASSERT_TRUE(Load("#A Head\r\nsee the(Operand; # Later\r\n"));
  // 'see the(' is eight characters; 'Later' follows the first '#', where the search stops.
  EXPECT_EQ(mgr.Search(0, "operand", false), 8);
  EXPECT_EQ(mgr.Search(0, "later", false), 0);
  EXPECT_EQ(mgr.Search(0, "see", false), 0);  // at offset 0: read as no match
}

TEST_F(HelpMgrTest, TopicIxFindsTheFirstTopicWithTheMarkAndLogsAMissingOne) {
  // Mark A is used twice and TopicIx answers the first; marks keep their case, so 'a' is missing
  // and answers 0 with a log line.
  ASSERT_TRUE(Load("#A One\r\n1\r\n#B Two\r\n2\r\n#A Three\r\n3\r\n"));
  EXPECT_EQ(mgr.TopicIx("B"), 1);
  EXPECT_EQ(mgr.TopicIx("A"), 0);
  EXPECT_EQ(Log().find("was not found"), std::string::npos);
  EXPECT_EQ(mgr.TopicIx("a"), 0);
  EXPECT_NE(Log().find("Topic 'a' was not found in help\n"), std::string::npos);
}

TEST_F(HelpMgrTest, ZeroByteEndsTheText) {
  // The explicit length keeps the zero byte in the string. Scrambling leaves it zero (256 - 0
  // wraps to 0), so the text ends after 'before' and the second header is never read.
  ASSERT_TRUE(Load(std::string("#A One\r\nbefore\0after\r\n#B Two\r\n", 31)));
  EXPECT_EQ(mgr.Topics(), 1);
  EXPECT_STREQ(mgr.GetText(0), "before");
}

TEST_F(HelpMgrTest, LargeFileLoads) {
  // Over 1.6 million characters in 40 topics; the filler writes 'topic' in lower case, so with
  // case kept only the line added at the end of topic 39 refers, to topic 7.
  std::string text;
  for (int i = 0; i < 40; ++i) {
    text += "#T" + std::to_string(i) + " Topic number " + std::to_string(i) + "\r\n";
    for (int line = 0; line < 1000; ++line)
      text += "Filler text of some length for topic " + std::to_string(i) + ".\r\n";
  }
  text += "See Topic number 7 at the end.\r\n";
  ASSERT_TRUE(Load(text));
  EXPECT_EQ(mgr.Topics(), 40);
  EXPECT_EQ(mgr.TopicIx("T39"), 39);
  const auto refs = Refs(mgr, 39);
  ASSERT_EQ(refs.size(), 1u);
  EXPECT_EQ(refs[0].first, 7);
}

// Help files the manager refuses.
struct BadFile {
  const char* what;
  std::string bytes;    // as stored
  const char* message;  // expected message box; null for none
  Prompter::Icon icon;
};

class HelpMgrBadFileTest : public helptest::HelpFixture,
                           public ::testing::WithParamInterface<BadFile> {};

constexpr const char* problem =
    "There was a problem opening the help file. The session will continue without help.";

// The first four are refused with the Error box; in the last three a header lacks its blank or its
// line end, and the file is refused with no box.
const BadFile badFiles[] = {
    {"empty", "", problem, Prompter::Icon::Error},
    {"unscrambled", "#Operand Operand dialog\r\nText\r\n", problem, Prompter::Icon::Error},
    {"no topic", Scrambled("Just text\r\nwithout headers\r\n"), problem, Prompter::Icon::Error},
    {"zero byte first", std::string("\0", 1) + Scrambled("#A b\r\n"), problem,
     Prompter::Icon::Error},
    {"header without blank", Scrambled("#A One\r\ntext\r\n#Operand"), nullptr,
     Prompter::Icon::Error},
    {"header without line end", Scrambled("#A One\r\ntext\r\n#Operand Operand dialog"), nullptr,
     Prompter::Icon::Error},
    {"blank only in a later header", Scrambled("#A\r\n#B x\r\ny"), nullptr, Prompter::Icon::Error},
};

TEST_P(HelpMgrBadFileTest, IsNotLoaded) {
  const BadFile& bad = GetParam();
  TempFile file(bad.bytes);
  HelpMgr mgr(file.Name());
  EXPECT_FALSE(mgr.Open(String()));
  EXPECT_EQ(mgr.Topics(), 0);
  EXPECT_STREQ(mgr.GetMark(0), "");
  if (bad.message) {
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, bad.message);
    EXPECT_EQ(prompts.shown[0].icon, bad.icon);
  } else {
    EXPECT_TRUE(prompts.shown.empty());
  }
  EXPECT_EQ(Log().find("opened with"), std::string::npos);
  EXPECT_FALSE(mgr.Open(String()));  // tried again on the next request
  // Each attempt opens the file anew, hence two opening lines in the log.
  EXPECT_EQ(helptest::Occurrences(Log(), "Input file opened"), 2);
}

INSTANTIATE_TEST_SUITE_P(Files, HelpMgrBadFileTest, ::testing::ValuesIn(badFiles),
                         [](const auto& info) {
                           std::string name = info.param.what;
                           for (char& c : name)
                             if (c == ' ') c = '_';
                           return name;
                         });

TEST_F(HelpMgrTest, MissingFileSaysSoEveryTime) {
  HelpMgr missing(file.Missing());
  // Each Open tries the missing file again and shows the same Information box, not the Error box
  // of a file with bad contents.
  EXPECT_FALSE(missing.Open("Operand"));
  EXPECT_FALSE(missing.Open(String()));
  const std::string expected = "The help file '" + std::string(file.Missing()) +
                               "' cannot be opened. The session will continue without help.";
  ASSERT_EQ(prompts.shown.size(), 2u);
  EXPECT_EQ(prompts.shown[0].text, expected);
  EXPECT_EQ(prompts.shown[0].icon, Prompter::Icon::Information);
  EXPECT_EQ(prompts.shown[1].text, expected);
}

TEST_F(HelpMgrTest, DirectoryOrHugeFileIsAProblem) {
  // 3ull << 30 is 3,221,225,472 bytes, more than the largest int, 2,147,483,647.
  std::filesystem::resize_file(file.Path(), 3ull << 30);
  EXPECT_FALSE(mgr.Open(String()));
  HelpMgr directory(String(std::filesystem::temp_directory_path().c_str()));
  EXPECT_FALSE(directory.Open(String()));
  ASSERT_EQ(prompts.shown.size(), 2u);
  EXPECT_EQ(prompts.shown[0].text, problem);
  EXPECT_EQ(prompts.shown[1].text, problem);
}

}  // namespace
