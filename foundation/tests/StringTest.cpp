/*
 * Checks String and its helpers only through what callers can see: constructors that cut, pad or
 * format numbers, integer conversion held at the int bounds, splitting of paths at '/', '\\' and
 * ':', the length-colon-text form shared by Write and ReadString, and FieldScanner's cutting at a
 * separator. Each check turns a String into a std::string through Text so that gtest can compare
 * and print it. The tests share no state and may run in any order.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "String.h"

namespace {

// Copies up to the first NUL. Building a std::string from a null pointer is undefined, so these
// checks also rely on every String, even one made from nullptr, converting to a non-null text.
std::string Text(const String& s) { return static_cast<const char*>(s); }

TEST(String, ConstructorsMakeTheExpectedText) {
  struct Case {
    String made;
    const char* expected;
  };
  // The (text, n) form always gives n characters: longer text is cut ("abcdef", 3 gives "abc"),
  // shorter is filled with blanks ("ab", 4 gives "ab  "), and everything after an embedded NUL
  // counts as missing and is blanked. A width of 0 or less gives empty text. (n, c) repeats c, and
  // with '\0' Text stops at once. Doubles get three decimals, rounded: 1.23456 gives "1.235".
  const Case cases[] = {
      {String(), ""},          {String("word"), "word"},     {String("ab", 4), "ab  "},
      {String("", 2), "  "},   {String("abc", 0), ""},       {String("abcdef", 3), "abc"},
      {String("abc", -1), ""}, {String("a\0bc", 4), "a   "}, {String("ab", "cd"), "abcd"},
      {String(1, 'x'), "x"},   {String(3, 'z'), "zzz"},      {String(3, '\0'), ""},
      {String(-2, 'x'), ""},   {String(-5), "-5"},           {String(0), "0"},
      {String(2.0), "2.000"},  {String(-0.5), "-0.500"},     {String(1.23456), "1.235"},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(c.made), c.expected);
}

// Constructors, assignment and comparison all treat a null pointer as the empty text.
TEST(String, NullTextCountsAsEmpty) {
  const char* none = nullptr;
  EXPECT_EQ(Text(String(none)), "");
  EXPECT_EQ(Text(String(none, 2)), "  ");
  EXPECT_EQ(Text(String(none, "b")), "b");
  String s("x");
  s = none;
  EXPECT_EQ(Text(s), "");
  EXPECT_TRUE(s == none);
}

// Length reports the padded or cut width, not the length of the source text.
TEST(String, BlankFilledLengthIsExact) {
  EXPECT_EQ(String("ab", 4).Length(), 4);
  EXPECT_EQ(String("abcdef", 3).Length(), 3);
}

TEST(String, CopiesOwnTheirBuffers) {
  String a("one");
  String b(a);
  EXPECT_NE(static_cast<const char*>(a), static_cast<const char*>(b));
  b = "two";
  EXPECT_EQ(Text(a), "one");
  EXPECT_EQ(Text(b), "two");
}

// Both self-assignment forms must keep the text; releasing the buffer before copying from it would
// read freed memory.
TEST(String, SelfAssignmentKeepsTheText) {
  String s("same");
  const String& alias = s;
  s = alias;
  EXPECT_EQ(Text(s), "same");
  s = static_cast<const char*>(s);
  EXPECT_EQ(Text(s), "same");
}

// The source points three bytes into the buffer being replaced, so the new text must be taken
// before the old buffer goes.
TEST(String, AssignsFromAPartOfItsOwnText) {
  String s("prefix");
  s = static_cast<const char*>(s) + 3;
  EXPECT_EQ(Text(s), "fix");
}

// ToInt skips leading blanks, takes a sign and the digits, and stops at the first other character;
// text with no number gives 0.
TEST(String, Conversions) {
  EXPECT_EQ(String("  -42xyz").ToInt(), -42);
  EXPECT_EQ(String("abc").ToInt(), 0);
  // Numbers that do not fit are held at the bounds, never wrapped.
  EXPECT_EQ(String("4294967297").ToInt(), 2147483647);
  EXPECT_EQ(String("2147483648").ToInt(), 2147483647);
  EXPECT_EQ(String("2147483647").ToInt(), 2147483647);
  // INT_MIN is written as -2147483647 - 1 because the literal 2147483648 does not fit in an int.
  EXPECT_EQ(String("-2147483649").ToInt(), -2147483647 - 1);
  EXPECT_EQ(String("99999999999999999999999").ToInt(), 2147483647);
  EXPECT_DOUBLE_EQ(String("2.5e1").ToDouble(), 25.0);
  EXPECT_DOUBLE_EQ(String("none").ToDouble(), 0.0);
}

// Only the space counts as blank; a tab makes the text non-blank.
TEST(String, IsBlankAcceptsOnlyBlanks) {
  EXPECT_TRUE(String().IsBlank());
  EXPECT_TRUE(String("   ").IsBlank());
  EXPECT_FALSE(String(" \t").IsBlank());
  EXPECT_FALSE(String(" a ").IsBlank());
}

// An index outside the text yields the character '0' rather than failing, also for the empty
// String.
TEST(String, IndexOutsideTheTextGivesDigitZero) {
  String s("abc");
  EXPECT_EQ(s[0], 'a');
  EXPECT_EQ(s[2], 'c');
  EXPECT_EQ(s[-1], '0');
  EXPECT_EQ(s[3], '0');
  EXPECT_EQ(String()[0], '0');
}

// true gives the text after the last dot, false the text before it; with no dot the extension is
// empty and the whole name stays, and a trailing dot gives an empty extension and drops the dot.
TEST(String, SplitExt) {
  EXPECT_EQ(Text(String("a.b.c").SplitExt(true)), "c");
  EXPECT_EQ(Text(String("a.b.c").SplitExt(false)), "a.b");
  EXPECT_EQ(Text(String("abc").SplitExt(true)), "");
  EXPECT_EQ(Text(String("abc").SplitExt(false)), "abc");
  EXPECT_EQ(Text(String("name.").SplitExt(true)), "");
  EXPECT_EQ(Text(String("name.").SplitExt(false)), "name");
}

// A dot in a folder name is no extension: "v1.0/data" must not become
// "v1", which would name a file one folder up.
TEST(String, SplitExtLooksAtTheFileNameOnly) {
  struct Case {
    const char* path;
    const char* head;
    const char* tail;
  };
  // A dot counts only if it follows the last '/', '\\' or ':'. In "d.e:f" the dot lies before the
  // colon, so there is no extension; "dir.x/" ends in a separator, so it has no file name at all.
  const Case cases[] = {
      {"v1.0/data", "v1.0/data", ""},
      {"v1.0/data.ndb", "v1.0/data", "ndb"},
      {"./data", "./data", ""},
      {"../x.y/z", "../x.y/z", ""},
      {"c:\\my.dir\\f", "c:\\my.dir\\f", ""},
      {"c:\\my.dir\\f.txt", "c:\\my.dir\\f", "txt"},
      {"d.e:f", "d.e:f", ""},
      {"/a.b/c.d.e", "/a.b/c.d", "e"},
      {"dir.x/", "dir.x/", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Text(String(c.path).SplitExt(false)), c.head) << c.path;
    EXPECT_EQ(Text(String(c.path).SplitExt(true)), c.tail) << c.path;
  }
}

TEST(String, SplitPathAtColonBackslashAndSlash) {
  struct Case {
    const char* path;
    const char* head;
    const char* rest;
  };
  // true keeps everything up to and including the last ':', '\\' or '/', false gives what follows;
  // a name with none of them has an empty head.
  const Case cases[] = {
      {"c:\\dir\\f.ndb", "c:\\dir\\", "f.ndb"},
      {"d:x", "d:", "x"},
      {"name", "", "name"},
      {"/home/user/f.ndb", "/home/user/", "f.ndb"},
      {"dir/sub\\f", "dir/sub\\", "f"},
      {"dir/", "dir/", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Text(String(c.path).SplitPath(true)), c.head) << c.path;
    EXPECT_EQ(Text(String(c.path).SplitPath(false)), c.rest) << c.path;
  }
}

// SplitExt(false) drops ".ndb", then SplitPath(false) drops "/data/".
TEST(String, BareFileNameFromFullPath) {
  EXPECT_EQ(Text(String("/data/norek_sample.ndb").SplitExt(false).SplitPath(false)),
            "norek_sample");
}

// Only the first '/' is swapped for the given text; with no '/' the text is unchanged, and an
// empty replacement deletes the character.
TEST(String, ReplaceOnlyTheFirstOccurrence) {
  EXPECT_EQ(Text(String("file / missing").Replace("x.hlp", '/')), "file x.hlp missing");
  EXPECT_EQ(Text(String("a/b/c").Replace("-", '/')), "a-b/c");
  EXPECT_EQ(Text(String("no slash").Replace("x", '/')), "no slash");
  EXPECT_EQ(Text(String("/").Replace("", '/')), "");
}

TEST(String, ComparisonAndConcatenation) {
  String a("left");
  String b("right");
  EXPECT_TRUE(a == "left");
  EXPECT_FALSE(a == "lef");
  EXPECT_TRUE(a == static_cast<const char*>(a));
  EXPECT_TRUE(a != b);
  EXPECT_TRUE(String("left") == a);
  EXPECT_EQ(Text(a + "-" + b), "left-right");
  EXPECT_EQ(Text("<" + a), "<left");
  EXPECT_EQ(Text(a + b), "leftright");
}

// += returns a copy of the new text, and appending its own text must read the source before the
// buffer grows, doubling "abcd" to "abcdabcd".
TEST(String, PlusAssignChangesTheLeftAndReturnsACopy) {
  String a("ab");
  String copy = (a += "cd");
  EXPECT_EQ(Text(a), "abcd");
  EXPECT_EQ(Text(copy), "abcd");
  a += static_cast<const char*>(a);
  EXPECT_EQ(Text(a), "abcdabcd");
}

TEST(String, StreamOutputWritesTheText) {
  std::ostringstream os;
  os << String("plain");
  EXPECT_EQ(os.str(), "plain");
}

// Decimal length, a colon, then the raw bytes, with nothing between items, so the empty String
// adds "0:".
TEST(String, WriteGivesLengthColonText) {
  std::ostringstream os;
  String("hello").Write(os);
  String().Write(os);
  EXPECT_EQ(os.str(), "5:hello0:");
}

TEST(String, ReadStringReadsTheWrittenForm) {
  struct Case {
    const char* input;
    const char* expected;
    const char* rest;
  };
  // The length may follow blanks, but the bytes after the colon are taken exactly, blanks
  // included; bytes past the length stay in the stream. Lengths such as 1200 or -1 give empty text
  // and leave "xyz" unread.
  const Case cases[] = {
      {"5:hello", "hello", ""},
      {"3: ab", " ab", ""},
      {"  2:abcd", "ab", "cd"},
      {"0:x", "", "x"},
      {"1200:xyz", "", "xyz"},
      {"-1:xyz", "", "xyz"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    std::istringstream is(c.input);
    EXPECT_EQ(Text(ReadString(is)), c.expected) << c.input;
    // A refused length or the end of input leaves the stream failed, and a failed stream would
    // yield no rest, so the state is cleared first.
    is.clear();
    std::string rest((std::istreambuf_iterator<char>(is)), std::istreambuf_iterator<char>());
    EXPECT_EQ(rest, c.rest) << c.input;
  }
}

TEST(String, ReadStringRoundTripsWrite) {
  std::stringstream ss;
  String(" two words\tand tab").Write(ss);
  String("next").Write(ss);
  EXPECT_EQ(Text(ReadString(ss)), " two words\tand tab");
  EXPECT_EQ(Text(ReadString(ss)), "next");
}

TEST(String, ReadStringOnShortInputReturnsWhatWasRead) {
  std::istringstream is("6:abc");
  EXPECT_EQ(Text(ReadString(is)), "abc");
  EXPECT_TRUE(is.fail());
}

TEST(String, ReadStringWithoutLengthLeavesTheStreamFailed) {
  std::istringstream is("abc");
  EXPECT_EQ(Text(ReadString(is)), "");
  EXPECT_TRUE(is.fail());
}

// Next must come before the first Field, and the loop stops once a Next has set AtEnd.
std::vector<std::string> Fields(const char* text, char sep) {
  std::vector<std::string> fields;
  FieldScanner scan(text, sep);
  for (scan.Next(); !scan.AtEnd(); scan.Next()) fields.push_back(Text(scan.Field()));
  return fields;
}

TEST(FieldScanner, CutsAtTheSeparator) {
  using V = std::vector<std::string>;
  // A trailing separator ends the last field without adding an empty one: "a;;b;" gives three
  // fields, ";" gives one empty field and "" gives none.
  EXPECT_EQ(Fields("a;;b;", ';'), (V{"a", "", "b"}));
  EXPECT_EQ(Fields(";a", ';'), (V{"", "a"}));
  EXPECT_EQ(Fields("", ';'), V{});
  EXPECT_EQ(Fields(" x y \tz", '\t'), (V{" x y ", "z"}));
  EXPECT_EQ(Fields(";", ';'), V{""});
}

TEST(FieldScanner, IsNotAtEndBeforeTheFirstField) {
  FieldScanner scan("", ',');
  EXPECT_FALSE(scan.AtEnd());
  scan.Next();
  EXPECT_TRUE(scan.AtEnd());
  scan.Next();
  EXPECT_TRUE(scan.AtEnd());
}

// With '\0' as separator the end of the text is the only cut, so the whole text is one field.
TEST(FieldScanner, NulSeparatorStopsAtTheEnd) {
  EXPECT_EQ(Fields("abc", '\0'), std::vector<std::string>{"abc"});
}

}  // namespace
