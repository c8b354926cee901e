/*
 * Tests tarr: construction with zeroed items, Append into fixed or growable capacity, the code-1
 * DBError thrown when the array is full, SetCapacity, and growth by doubling capped by
 * MaxCapacity. It also covers the empty default hooks and Read, which first checks the section
 * name from Name and then reads elements through ReadElem. PairArray and SmallGrowingArray
 * override those hooks to drive the reading and limit cases.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "Array.h"

namespace {

struct Pair {
  unsigned first;
  unsigned second;
};

// An array with a section name and a two-number element format.
class PairArray : public tarr<Pair> {
 public:
  using tarr<Pair>::tarr;
  const char* Name() const override { return "Pairs"; }
  Pair* ReadElem(std::istream& is) override {
    // One static element is overwritten on each call, so the returned pointer is only good until
    // the next read. The reset leaves zeros in any field the stream does not fill.
    static Pair element;
    element = Pair{};
    is >> element.first >> element.second;
    return &element;
  }
};

// Turns the DBError thrown by Append into its numeric code; -1 means Append did not throw.
int CodeOfAppend(tarr<int>& a, int v) {
  try {
    a.Append(v);
  } catch (const DBError& e) {
    return static_cast<int>(e.code);
  }
  return -1;
}

TEST(Array, StartsEmptyAndZeroed) {
  tarr<int> a(3);
  EXPECT_EQ(a.capacity, 3);
  EXPECT_EQ(a.count, 0);
  EXPECT_FALSE(a.full);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(a.items[i], 0);
}

TEST(Array, AppendUntilFullThenThrowsCodeOne) {
  tarr<int> a(2);
  EXPECT_TRUE(a.Append(10));
  EXPECT_TRUE(a.Append(20));
  EXPECT_FALSE(a.full);
  EXPECT_EQ(CodeOfAppend(a, 30), 1);
  EXPECT_TRUE(a.full);
  EXPECT_EQ(a.count, 2);
  EXPECT_EQ(a.items[0], 10);
  EXPECT_EQ(a.items[1], 20);
}

TEST(Array, CapacityZeroThrowsAtOnce) {
  // A negative capacity is stored as zero.
  tarr<int> a(-3);
  EXPECT_EQ(a.capacity, 0);
  EXPECT_EQ(CodeOfAppend(a, 1), 1);
  EXPECT_TRUE(a.full);
  EXPECT_EQ(a.count, 0);
}

TEST(Array, AtAnswersZeroOutsideTheElementsInUse) {
  int x = 0;
  tarr<int*> a(3);
  a.Append(&x);
  EXPECT_EQ(a.At(0), &x);
  EXPECT_EQ(a.At(1), nullptr);
  EXPECT_EQ(a.At(3), nullptr);
  EXPECT_EQ(a.At(-1), nullptr);
}

TEST(Array, SetCapacityCases) {
  struct Case {
    int newCapacity;
    int expectedCapacity;
    bool expectedFull;
  };
  // Starting from a full array of three elements whose `full` flag is set.
  const Case cases[] = {{5, 5, false}, {3, 3, false}, {2, 3, true}, {-1, 3, true}};
  for (const Case& c : cases) {
    tarr<int> a(3);
    for (int v : {1, 2, 3}) a.Append(v);
    // The failed fourth Append sets full before SetCapacity runs.
    CodeOfAppend(a, 4);
    a.SetCapacity(c.newCapacity);
    EXPECT_EQ(a.capacity, c.expectedCapacity) << c.newCapacity;
    EXPECT_EQ(a.full, c.expectedFull) << c.newCapacity;
    ASSERT_EQ(a.count, 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(a.items[i], i + 1);
    for (int i = 3; i < a.capacity; ++i) EXPECT_EQ(a.items[i], 0);
  }
}

TEST(Array, GrownArrayAcceptsMoreAndShrinksWhenEmpty) {
  tarr<int> a(1);
  a.Append(1);
  a.SetCapacity(2);
  EXPECT_TRUE(a.Append(2));
  // count is reset by hand so that the shrink to zero has no elements to lose.
  a.count = 0;
  a.SetCapacity(0);
  EXPECT_EQ(a.capacity, 0);
}

// A growable array whose growth stops at five elements.
class SmallGrowingArray : public tarr<int> {
 public:
  SmallGrowingArray() : tarr<int>(1) { growable = true; }
  // From capacity 1, doubling gives 2 and then 4, and the next doubling to 8 is cut to 5.
  int MaxCapacity() const override { return 5; }
};

TEST(Array, GrowableArrayDoublesAndKeepsItsElementsInOrder) {
  struct Case {
    int initialCapacity;
    int appended;
    int expectedCapacity;
  };
  // In {3, 13, 24}, capacity doubles from 3 to 6, 12 and 24 as the 4th, 7th and 13th elements
  // arrive. From zero, {0, 5} grows through 1, 2 and 4 to 8.
  const Case cases[] = {{0, 1, 1}, {0, 5, 8}, {1, 2, 2}, {3, 4, 6}, {3, 13, 24}, {4, 1000, 1024}};
  for (const Case& c : cases) {
    tarr<int> a(c.initialCapacity);
    a.growable = true;
    for (int v = 1; v <= c.appended; ++v) ASSERT_TRUE(a.Append(v)) << v;
    EXPECT_EQ(a.capacity, c.expectedCapacity) << c.initialCapacity << " " << c.appended;
    EXPECT_FALSE(a.full);
    ASSERT_EQ(a.count, c.appended);
    for (int i = 0; i < a.count; ++i) EXPECT_EQ(a.items[i], i + 1);
    for (int i = a.count; i < a.capacity; ++i) EXPECT_EQ(a.items[i], 0);
  }
}

TEST(Array, MakeRoomGrowsOnlyAGrowableArrayAndOnlyAsFarAsNeeded) {
  tarr<int> fixed(2);
  EXPECT_TRUE(fixed.MakeRoom(2));
  EXPECT_FALSE(fixed.MakeRoom(3));
  EXPECT_EQ(fixed.capacity, 2);
  EXPECT_FALSE(fixed.full) << "asking for room sets nothing";

  tarr<int> growing(2);
  growing.growable = true;
  growing.Append(7);
  EXPECT_TRUE(growing.MakeRoom(1));
  EXPECT_EQ(growing.capacity, 2);
  // MakeRoom(6) needs room for six beyond the one element held: 2 doubles to 4, still short of 7,
  // then to 8.
  EXPECT_TRUE(growing.MakeRoom(6));
  EXPECT_EQ(growing.capacity, 8) << "doubled until seven elements fit";
  EXPECT_EQ(growing.items[0], 7);
}

TEST(Array, GrowthStopsAtTheLargestCapacity) {
  SmallGrowingArray a;
  EXPECT_FALSE(a.AtLimit());
  for (int v = 1; v <= 5; ++v) a.Append(v);
  EXPECT_EQ(a.capacity, 5) << "the last doubling is cut to the limit";
  EXPECT_TRUE(a.AtLimit());
  EXPECT_FALSE(a.MakeRoom(1));
  EXPECT_EQ(CodeOfAppend(a, 6), 1);
  EXPECT_TRUE(a.full);
  ASSERT_EQ(a.count, 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(a.items[i], i + 1);
}

TEST(Array, FixedArrayIsAtItsLimitWhenFull) {
  tarr<int> a(1);
  EXPECT_FALSE(a.growable) << "capacities are fixed unless growth is asked for";
  EXPECT_FALSE(a.AtLimit());
  a.Append(1);
  EXPECT_TRUE(a.AtLimit());
}

TEST(Array, TemplateHooksDoNothing) {
  tarr<int> a(1);
  std::ostringstream os;
  a.WriteElem(os, 5);
  a.PrintElem(os, 5);
  EXPECT_EQ(os.str(), "");
  EXPECT_STREQ(a.Name(), "");
  std::istringstream is("12");
  EXPECT_EQ(*a.ReadElem(is), 0);
  // The default ReadElem consumes nothing from the stream.
  EXPECT_EQ(is.tellg(), 0);
}

TEST(Array, ReadSectionWithAnyLineEnd) {
  // The inputs differ only in their separators, so newline, CRLF and blanks must all work. The
  // word after the elements must be left unread.
  const char* inputs[] = {
      "Pairs\n1 2\n3 4\nNext",
      "Pairs\r\n1 2\r\n3 4\r\nNext",
      "  Pairs 1 2 3 4 Next",
  };
  for (const char* input : inputs) {
    std::istringstream is(input);
    PairArray a(5);
    EXPECT_TRUE(a.Read(is)) << input;
    ASSERT_EQ(a.count, 2) << input;
    EXPECT_EQ(a.items[1].first, 3u);
    EXPECT_EQ(a.items[1].second, 4u);
    std::string next;
    is >> next;
    EXPECT_EQ(next, "Next") << input;
  }
}

TEST(Array, ReadKeepsTheLastElementAtTheEndOfTheStream) {
  // Elements that end at the end of the stream must still be kept, and the stream must not be left
  // failed.
  for (const char* input : {"Pairs\n1 2\n5 6", "Pairs\r\n1 2\r\n5 6", "Pairs\r\n1 2\r\n5 6\r\n"}) {
    std::istringstream is(input);
    PairArray a(5);
    EXPECT_TRUE(a.Read(is));
    ASSERT_EQ(a.count, 2) << input;
    EXPECT_EQ(a.items[1].second, 6u) << input;
    EXPECT_FALSE(is.fail());
  }
}

TEST(Array, ReadStopsAtAHalfElement) {
  // The unpaired 3 makes the second element fail, so only the first is kept.
  std::istringstream is("Pairs 1 2 3 Rest");
  PairArray a(5);
  EXPECT_TRUE(a.Read(is));
  EXPECT_EQ(a.count, 1);
}

TEST(Array, ReadRefusesAnotherSection) {
  std::istringstream is("Other 1 2");
  PairArray a(5);
  EXPECT_FALSE(a.Read(is));
  EXPECT_EQ(a.count, 0);
  // The refused section name is consumed, but the numbers after it are not.
  int rest = 0;
  is >> rest;
  EXPECT_EQ(rest, 1);
}

TEST(Array, ReadIntoAFullArrayThrowsAndKeepsWhatFitted) {
  std::istringstream is("Pairs 1 2 3 4 5 6");
  PairArray a(2);
  try {
    a.Read(is);
    FAIL() << "no DBError";
  } catch (const DBError& e) {
    EXPECT_EQ(e.code, DBErrorCode::Capacity);
  }
  // The two elements that fit stay; the third pair triggers the throw.
  EXPECT_TRUE(a.full);
  EXPECT_EQ(a.count, 2);
  EXPECT_EQ(a.items[1].first, 3u);
}

}  // namespace
