/*
 * Checks the help file the program ships: it loads without any message box, every mark the program
 * asks for is found, and each topic has a distinct mark and head, a text of over 40 characters and
 * a reference to some other topic.
 */
#include <set>
#include <string>

#include "HelpMgr.h"
#include "HelpTestSupport.h"

namespace {

class ShippedHelpTest : public helptest::HelpFixture {
 protected:
  HelpMgr mgr{NOREK_HELP_FILE};
};

TEST_F(ShippedHelpTest, LoadsWithEveryTopicTheProgramAsksFor) {
  ASSERT_TRUE(mgr.Open(String()));
  EXPECT_TRUE(prompts.shown.empty());
  for (const char* mark : {"Operand", "Operator", "Script", "Convert", "Monadic"}) {
    SCOPED_TRACE(mark);
    // TopicIx answers 0 for a missing mark, so this catches a missing mark except topic 0's; the
    // log check below covers that case too.
    EXPECT_STREQ(mgr.GetMark(mgr.TopicIx(mark)), mark);
  }
  EXPECT_EQ(Log().find("was not found"), std::string::npos);
  EXPECT_NE(std::string(mgr.GetText(0)).find("NorekDB"), std::string::npos);
}

TEST_F(ShippedHelpTest, TopicsAreWellFormedAndLinked) {
  ASSERT_TRUE(mgr.Open(String()));
  std::set<std::string> marks;
  std::set<std::string> heads;
  std::set<int> referred;
  for (int i = 0; i < mgr.Topics(); ++i) {
    const std::string mark(mgr.GetMark(i));
    const std::string head(mgr.GetHead(i));
    SCOPED_TRACE(mark);
    EXPECT_FALSE(mark.empty());
    EXPECT_NE(mark, "Index");
    EXPECT_TRUE(marks.insert(mark).second) << "mark used twice";
    EXPECT_TRUE(heads.insert(head).second) << "head used twice";
    ASSERT_FALSE(head.empty());
    EXPECT_EQ(head.find_first_of("\r\n"), std::string::npos);
    EXPECT_NE(head.back(), ' ');
    EXPECT_GT(mgr.GetText(i).Length(), 40);
    bool refersOut = false;
    for (HelpMgr::RefIter it = mgr.GetTopics(i); !it.AtEnd(); it.Next()) {
      if (it.Get().topic != i) refersOut = true;
      referred.insert(it.Get().topic);
    }
    EXPECT_TRUE(refersOut) << "refers to no other topic";
  }
  // `referred` is a set, so a count of 1 means referred to at least once; topic 0 need not be.
  for (int i = 1; i < mgr.Topics(); ++i) EXPECT_EQ(referred.count(i), 1u) << mgr.GetMark(i);
}

}  // namespace
