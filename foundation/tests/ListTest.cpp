/*
 * Tests List, whose copies share nodes until a non-const operation copies them and writes a notice
 * to the stream listCopyNotice points to. A pointer given to Prepend or InsertBefore is held by
 * its node (IsHolder true), while a value passed in is copied into the node. Tracked counts
 * instances to show elements freed with the last list, and Shape checks that held objects are
 * copied through CopyHeld. The misuse tests expect a message on stderr and the list's own Error
 * type.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "List.h"

namespace {

// Counts live instances so tests can see every held object freed.
struct Tracked {
  // Number of Tracked objects alive; the sharing tests check that it returns to zero.
  static int live;
  int v;
  explicit Tracked(int value) : v(value) { ++live; }
  Tracked(const Tracked& o) : v(o.v) { ++live; }
  Tracked& operator=(const Tracked&) = default;
  ~Tracked() { --live; }
};
int Tracked::live = 0;

std::ostream& operator<<(std::ostream& os, const Tracked& t) { return os << 't' << t.v; }

using IntList = List<int>;

std::vector<int> Values(const IntList& l) {
  std::vector<int> out;
  for (IntList::Iter it(l); !it.AtEnd(); it.Next()) out.push_back(it.Get());
  return out;
}

// Sends the copy notice to a string for the lifetime of the fixture.
class ListTest : public testing::Test {
 protected:
  void SetUp() override {
    // The old target is restored in TearDown, so the redirect does not leak into tests that expect
    // std::cout.
    saved_ = listCopyNotice();
    listCopyNotice() = &notices_;
  }
  void TearDown() override { listCopyNotice() = saved_; }

  std::string TakeNotices() {
    std::string s = notices_.str();
    notices_.str("");
    return s;
  }

  std::ostringstream notices_;
  std::ostream* saved_ = nullptr;
};

const char kNotice[] = "List will be copied on non-const operation\n";

TEST(ListNotice, DefaultsToStandardOutput) { EXPECT_EQ(listCopyNotice(), &std::cout); }

TEST_F(ListTest, PrependPutsInFront) {
  IntList l;
  EXPECT_TRUE(l.IsEmpty());
  int* p = new int(1);
  EXPECT_EQ(l.Prepend(p), p);
  l.Prepend(new int(2));
  EXPECT_EQ(Values(l), (std::vector<int>{2, 1}));
  EXPECT_FALSE(l.IsEmpty());
  EXPECT_EQ(TakeNotices(), "");
}

TEST_F(ListTest, CopyOnWriteAnnouncesTheCopyOnce) {
  IntList a;
  a.Prepend(new int(1));
  IntList b(a);
  EXPECT_EQ(TakeNotices(), "");
  // The first change to a shared list makes the copy and prints the notice once. After that, b
  // owns its nodes, so the next change prints nothing.
  b.Prepend(new int(2));
  EXPECT_EQ(TakeNotices(), kNotice);
  b.Prepend(new int(3));
  EXPECT_EQ(TakeNotices(), "");
  EXPECT_EQ(Values(a), std::vector<int>{1});
  EXPECT_EQ(Values(b), (std::vector<int>{3, 2, 1}));
}

TEST_F(ListTest, NullNoticeStreamSilencesTheCopy) {
  listCopyNotice() = nullptr;
  IntList a;
  a.Prepend(new int(1));
  IntList b(a);
  b.Detach();
  EXPECT_EQ(Values(b), std::vector<int>{1});
}

TEST_F(ListTest, AssignmentSharesAndSelfAssignmentChangesNothing) {
  IntList a;
  a.Prepend(new int(1));
  IntList b;
  b.Prepend(new int(9));
  b = a;
  b = b;
  a = b;
  EXPECT_EQ(Values(b), std::vector<int>{1});
  b.Prepend(new int(2));
  EXPECT_EQ(TakeNotices(), kNotice);
  EXPECT_EQ(Values(a), std::vector<int>{1});
  // Once b has its own copy, a is again the only owner of its nodes, so changing it copies
  // nothing.
  a.Prepend(new int(3));
  EXPECT_EQ(TakeNotices(), "");
}

TEST_F(ListTest, SharedElementsLiveAsLongAsTheLastList) {
  ASSERT_EQ(Tracked::live, 0);
  {
    auto first = std::make_unique<List<Tracked>>();
    first->Prepend(new Tracked(1));
    List<Tracked>::Iter(*first).InsertBefore(Tracked(2));
    List<Tracked> second(*first);
    // Dropping the first list leaves both elements alive through the nodes the second still
    // shares.
    first.reset();
    EXPECT_EQ(Tracked::live, 2);
    // InsertBefore on a fresh iterator adds in front, so 2 comes before 1.
    EXPECT_EQ(second.At(0).v, 2);
    EXPECT_EQ(second.At(1).v, 1);
  }
  EXPECT_EQ(Tracked::live, 0);
}

TEST_F(ListTest, DetachKeepsTheKindOfEveryElement) {
  List<Tracked> a;
  a.Prepend(new Tracked(3));
  {
    List<Tracked>::Iter it(a);
    it.InsertBefore(Tracked(1));
    it.Next();
    it.InsertBefore(new Tracked(4));
  }
  List<Tracked> b(a);
  b.Detach();
  EXPECT_EQ(TakeNotices(), kNotice);
  std::vector<bool> kinds;
  std::vector<int> values;
  for (List<Tracked>::Iter it(b); !it.AtEnd(); it.Next()) {
    kinds.push_back(it.cur->IsHolder());
    values.push_back(it.Get().v);
  }
  EXPECT_EQ(kinds, (std::vector<bool>{false, true, true}));
  EXPECT_EQ(values, (std::vector<int>{1, 3, 4}));
  List<Tracked>::Iter first(b);
  first.Get().v = 10;
  // Writing through b's first element leaves a untouched, because Detach copied the value rather
  // than sharing it.
  EXPECT_EQ(a.At(0).v, 1);
  // Six instances: a's three and the three copies Detach made for b. The temporaries passed to
  // InsertBefore are already gone.
  EXPECT_EQ(Tracked::live, 6);
}

TEST_F(ListTest, InsertBeforeKeepsTheCursorAndAppendsAtTheEnd) {
  IntList l;
  IntList::Iter it(l);
  // An iterator on an empty list starts at the end, and inserting there appends.
  EXPECT_EQ(it.cur, nullptr);
  it.InsertBefore(1);
  it.InsertBefore(new int(2));
  EXPECT_TRUE(it.AtEnd());
  EXPECT_EQ(Values(l), (std::vector<int>{1, 2}));
  IntList::Iter front(l);
  // Inserting before the first element puts 0 in front and leaves the cursor on 1.
  front.InsertBefore(0);
  EXPECT_EQ(front.Get(), 1);
  EXPECT_EQ(Values(l), (std::vector<int>{0, 1, 2}));
}

TEST_F(ListTest, ReplaceAndRemove) {
  IntList l;
  for (int v : {3, 2, 1}) l.Prepend(new int(v));
  IntList::Iter it(l);
  it.Next();
  // Replace stores a value, so the node stops being a holder even though Prepend gave it a
  // pointer.
  it.Replace(20);
  EXPECT_EQ(it.Get(), 20);
  EXPECT_FALSE(it.cur->IsHolder());
  // Remove moves the cursor to the following element; removing the last one leaves the iterator at
  // the end.
  it.Remove();
  EXPECT_EQ(it.Get(), 3);
  EXPECT_EQ(Values(l), (std::vector<int>{1, 3}));
  it.Remove();
  EXPECT_TRUE(it.AtEnd());
  IntList::Iter again(l);
  again.Remove();
  EXPECT_TRUE(l.IsEmpty());
}

TEST_F(ListTest, AtFindsByPosition) {
  IntList l;
  for (int v : {30, 20, 10}) l.Prepend(new int(v));
  EXPECT_EQ(l.At(0), 10);
  EXPECT_EQ(l.At(2), 30);
}

TEST_F(ListTest, MisuseWritesTheMessageAndThrows) {
  IntList l;
  l.Prepend(new int(1));
  IntList::Iter atEnd(l);
  atEnd.Next();
  IntList::Iter noPrev(l);
  // With prev cleared, both InsertBefore overloads treat the position as non-existing.
  noPrev.prev = nullptr;
  struct Case {
    std::function<void()> misuse;
    const char* message;
  };
  const Case cases[] = {
      {[&] { l.At(5); }, "Error: Index 5 is outside list\n"},
      {[&] { l.At(-1); }, "Error: Index -1 is outside list\n"},
      {[&] { atEnd.Get(); }, "Error: Iterator is outside list\n"},
      {[&] { atEnd.Remove(); }, "Error: Tried remove non-existing element\n"},
      {[&] { noPrev.InsertBefore(2); }, "Error: Tried insert before/after non-existing element\n"},
      {[&] { noPrev.InsertBefore(new int(2)); },
       "Error: Tried insert before/after non-existing element\n"},
      {[&] { atEnd.Replace(2); }, "Error: Tried replace non-existing element\n"},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    EXPECT_THROW(c.misuse(), IntList::Error);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
  }
  // No misuse changed the list.
  EXPECT_EQ(Values(l), std::vector<int>{1});
}

TEST_F(ListTest, GetOnAnEmptyListIsOutside) {
  IntList l;
  testing::internal::CaptureStderr();
  EXPECT_THROW(IntList::Iter(l).Get(), IntList::Error);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: Iterator is outside list\n");
}

TEST_F(ListTest, EachInstanceHasItsOwnError) {
  // Error is a separate type for each instantiation, so catching List<char>::Error does not catch
  // a List<int> failure.
  EXPECT_FALSE((std::is_same_v<List<int>::Error, List<char>::Error>));
}

TEST_F(ListTest, PrintWritesNumberedElements) {
  IntList l;
  std::ostringstream empty;
  l.Print(empty);
  // An empty list still prints the heading and the closing blank line.
  EXPECT_EQ(empty.str(), "Default printing of list\n\n");
  l.Prepend(new int(7));
  IntList::Iter(l).InsertBefore(5);
  std::ostringstream os;
  l.Print(os);
  EXPECT_EQ(os.str(), "Default printing of list\n - elem #0: 5\n - elem #1: 7\n\n");
}

// A polymorphic family whose held objects are cloned, not sliced, on copy.
struct Shape {
  virtual ~Shape() = default;
  virtual std::string Name() const { return "shape"; }
  virtual Shape* Clone() const { return new Shape(*this); }
};
struct Circle : Shape {
  std::string Name() const override { return "circle"; }
  Shape* Clone() const override { return new Circle(*this); }
};
// CopyHeld calls the virtual Clone, so a held Circle is copied as a Circle and not cut down to a
// Shape.
Shape* CopyHeld(const Shape& s) { return s.Clone(); }
std::ostream& operator<<(std::ostream& os, const Shape& s) { return os << s.Name(); }

TEST_F(ListTest, HeldObjectsAreCopiedThroughCopyHeld) {
  List<Shape> a;
  a.Prepend(new Circle);
  List<Shape> b(a);
  b.Detach();
  EXPECT_EQ(b.At(0).Name(), "circle");
  // Different addresses show that Detach made a new object rather than sharing the old one.
  EXPECT_NE(&a.At(0), &b.At(0));
}

}  // namespace
