#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BinaryRelation.h"
#include "Concrete.h"
#include "Environment.h"
#include "Group.h"
#include "GroupCalloutModel.h"
#include "Vocab.h"

bool operator==(CalloutPoint a, CalloutPoint b) { return a.x == b.x && a.y == b.y; }
std::ostream& operator<<(std::ostream& os, CalloutPoint p) {
  return os << "(" << p.x << "," << p.y << ")";
}

namespace {

token Tok(const char* text) { return env.vocab->Encode(text); }

// Appends the tuple (rel, left, right) to the ternary base.
void Put(const char* rel, const char* left, const char* right) {
  env.ternary->Append(tuple{Tok(rel), Tok(left), Tok(right)});
}

// A store holding the relation "member": (hidden pair), (ann, _G1),
// (bob, plain), (cid, _G2); group _G1 has the members x, yy, z in stored
// order and _G2 has none.
class CalloutGroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env.Empty();
    Put("member", "0_0_", "_G1");
    Put("member", "ann", "_G1");
    Put("member", "bob", "plain");
    Put("member", "cid", "_G2");
    Put("_G", "_G1", "x");
    Put("_G", "_G1", "yy");
    Put("_G", "_G1", "z");
  }
  void TearDown() override { env.Empty(); }

  std::string Text(const std::optional<token>& t) {
    return t ? std::string(env.vocab->Decode(*t)) : std::string("none");
  }

  Concrete member{"member"};
};

TEST_F(CalloutGroupTest, TheSelectedVisibleRowNamesItsGroup) {
  struct Case {
    int row;
    const char* group;
  } const cases[] = {
      {-1, "none"},  // no selection
      {0, "_G1"},    // the hidden pair before it is not counted
      {1, "none"},   // an ordinary right word
      {2, "_G2"},    // a group without members still names a group
      {3, "none"},   // past the end
  };
  PairRows rows;
  rows.Load(member, env);
  for (const Case& c : cases) EXPECT_EQ(Text(SelectedGroup(rows, c.row)), c.group) << c.row;
  EXPECT_EQ(Text(SelectedGroup(PairRows(), 0)), "none");
}

TEST_F(CalloutGroupTest, MembersComeInStoredOrder) {
  const std::vector<String> texts = GroupMemberTexts(member, Tok("_G1"), env);
  std::vector<std::string> got(texts.begin(), texts.end());
  EXPECT_EQ(got, (std::vector<std::string>{"x", "yy", "z"}));
  EXPECT_TRUE(GroupMemberTexts(member, Tok("_G2"), env).empty());
}

TEST(CalloutAnchorTest, RightEdgeOfTheDialogSevenPixelsBelowTheRowTop) {
  CalloutAnchorInput in;
  in.dialogWidth = 200;
  in.dialogClient = {300, 150};
  in.listClient = {310, 190};
  in.rowTop = 40;
  in.viewClient = {100, 80};
  const CalloutPoint a = CalloutAnchor(in);
  EXPECT_EQ(a.x, 200 + 300 - 100);
  EXPECT_EQ(a.y, 40 + 7 + 190 - 80);
}

struct LayoutCase {
  const char* name;
  CalloutPoint anchor;
  std::vector<CalloutExtent> members;
  int viewW, viewH;
  CalloutBox box;
  std::vector<CalloutPoint> textAt;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

const LayoutCase kLayouts[] = {
    // 12 + widest wide, 10 + heights high, centred on the anchor's height.
    {"fits", {100, 50}, {{30, 12}, {40, 12}}, 800, 600, {110, 33, 162, 67}, {{116, 50}, {116, 62}}},
    // Right edge pushed onto the view's right edge (42 pixels left).
    {"pushedLeft",
     {780, 50},
     {{30, 12}, {40, 12}},
     800,
     600,
     {748, 33, 800, 67},
     {{754, 50}, {754, 62}}},
    // Bottom pushed onto the view's bottom edge (7 pixels up).
    {"pushedUp",
     {100, 590},
     {{30, 12}, {40, 12}},
     800,
     600,
     {110, 566, 162, 600},
     {{116, 583}, {116, 595}}},
    // A group without members: a 12 by 10 box and no text.
    {"noMembers", {100, 50}, {}, 800, 600, {110, 45, 122, 55}, {}},
    // An odd height is halved with truncation; lines are as high as the
    // last member measured.
    {"oddHeights",
     {100, 50},
     {{10, 20}, {10, 13}},
     800,
     600,
     {110, 29, 132, 72},
     {{116, 47}, {116, 60}}},
};

class CalloutLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(CalloutLayoutTest, BoxPointerAndText) {
  const LayoutCase& c = GetParam();
  const CalloutLayout l = LayoutCallout(c.anchor, c.members, c.viewW, c.viewH);
  EXPECT_EQ(l.box.left, c.box.left);
  EXPECT_EQ(l.box.top, c.box.top);
  EXPECT_EQ(l.box.right, c.box.right);
  EXPECT_EQ(l.box.bottom, c.box.bottom);
  EXPECT_EQ(l.bubble.left, c.box.left - 10);
  // The pointer stays at the anchor even when the box moved.
  EXPECT_EQ(l.pointer[0], c.anchor);
  EXPECT_EQ(l.pointer[1], (CalloutPoint{c.anchor.x + 10, c.anchor.y + 5}));
  EXPECT_EQ(l.pointer[2], (CalloutPoint{c.anchor.x + 10, c.anchor.y - 5}));
  EXPECT_EQ(l.textAt, c.textAt);
}

INSTANTIATE_TEST_SUITE_P(Layouts, CalloutLayoutTest, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
