#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "RecordReader.h"

namespace {

// What reading elements of `n` numbers until one is not complete gave, and
// the text left in the stream after the last of them.
struct Reading {
  std::vector<RecordRead> results;
  std::vector<std::uint32_t> values;  // of the complete elements
  std::string rest;
  bool failed = false;

  bool operator==(const Reading& o) const {
    return results == o.results && values == o.values && rest == o.rest && failed == o.failed;
  }
};

void ReadElements(std::istream& is, int n, Reading& reading) {
  for (;;) {
    std::uint32_t v[3] = {};
    const RecordRead r = ReadRecord(is, v, n);
    reading.results.push_back(r);
    if (r != RecordRead::kComplete) break;
    reading.values.insert(reading.values.end(), v, v + n);
  }
  reading.failed = is.fail();
}

std::string Rest(std::istream& is) {
  is.clear();
  return std::string(std::istreambuf_iterator<char>(is), std::istreambuf_iterator<char>());
}

// Read a character at a time from the stream itself.
Reading ByCharacter(const std::string& text, int n) {
  std::istringstream is(text);
  Reading reading;
  ReadElements(is, n, reading);
  reading.rest = Rest(is);
  return reading;
}

// Read through a BlockInput of `blockSize` bytes; the rest is what its
// source holds once it is gone.
Reading ByBlock(const std::string& text, int n, std::size_t blockSize) {
  std::istringstream source(text);
  Reading reading;
  {
    BlockInput input(source, blockSize);
    ReadElements(input.Stream(), n, reading);
  }
  EXPECT_TRUE(source.fail());  // the stopped reading's state passed on
  reading.rest = Rest(source);
  return reading;
}

std::string Describe(const Reading& r) {
  std::ostringstream os;
  for (RecordRead x : r.results) os << static_cast<int>(x) << ' ';
  os << "| ";
  for (std::uint32_t v : r.values) os << v << ' ';
  os << "| rest '" << r.rest << "'";
  return os.str();
}

// Block sizes that put a block's end at every place of a short element,
// and the size the program uses.
const std::size_t kBlockSizes[] = {1, 2, 3, 5, 7, 16, BlockInput::kBlockSize};

TEST(RecordReaderTest, BlocksReadLikeCharacters) {
  struct Case {
    const char* text;
    int n;
    std::vector<RecordRead> results;
    const char* rest;
  };
  using R = RecordRead;
  const Case cases[] = {
      {"1 2\n3 4\n\n", 2, {R::kComplete, R::kComplete, R::kAbsent}, ""},
      {"  12\t34\r\n\v56 \f78\n\nternary\n",
       2,
       {R::kComplete, R::kComplete, R::kAbsent},
       "ternary\n"},
      {"1 2 3\n\n   ", 3, {R::kComplete, R::kAbsent}, ""},
      {"1 2\n3", 2, {R::kComplete, R::kTruncated}, ""},
      {"1 2", 2, {R::kTruncated}, ""},
      {"1 2\n \n", 2, {R::kComplete, R::kAbsent}, ""},
      {"1 2\n", 2, {R::kComplete, R::kTruncated}, ""},
      {"4294967295 0\n\n", 2, {R::kComplete, R::kAbsent}, ""},
      {"4294967296 0\n", 2, {R::kBroken}, "6 0\n"},
      {"00000000000000000007 8\n\n", 2, {R::kComplete, R::kAbsent}, ""},
      {"9999999999 1\n", 2, {R::kBroken}, "9 1\n"},
      {"42949672950 1\n", 2, {R::kBroken}, "0 1\n"},
      {"04294967295 1\n\n", 2, {R::kComplete, R::kAbsent}, ""},
      {"0000000004294967296 0\n", 2, {R::kBroken}, "6 0\n"},
      {"1 x\n", 2, {R::kBroken}, "x\n"},
      {"1 2x\n", 2, {R::kBroken}, "x\n"},
      {"1 2 3\n4 5\n\n", 3, {R::kComplete, R::kTruncated}, ""},
      {"1 2 3\n4 5\nternary", 3, {R::kComplete, R::kBroken}, "ternary"},
      {"1\xA0 2\n", 2, {R::kBroken}, "\xA0 2\n"},
      {"", 2, {R::kTruncated}, ""},
  };
  for (const Case& c : cases) {
    const Reading expected = ByCharacter(c.text, c.n);
    EXPECT_EQ(expected.results, c.results) << c.text;
    EXPECT_EQ(expected.rest, c.rest) << c.text;
    for (std::size_t size : kBlockSizes) {
      const Reading got = ByBlock(c.text, c.n, size);
      EXPECT_EQ(got, expected) << c.text << " in blocks of " << size << ": " << Describe(got)
                               << " against " << Describe(expected);
    }
  }
}

// Random texts of white space, digits and other bytes, and sections with a
// stray byte somewhere: blocks of every size read them as characters do.
TEST(RecordReaderTest, RandomTextsReadAlikeInBlocks) {
  std::mt19937 random(26);
  const std::string alphabet = "0123456789999  \n\n\r\tx";
  for (int round = 0; round < 400; ++round) {
    std::string text;
    if (round % 2 == 0) {
      const int length = static_cast<int>(random() % 60);
      for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
    } else {
      const int lines = static_cast<int>(random() % 12);
      for (int i = 0; i < lines; ++i) {
        text += std::to_string(random()) + ' ' + std::to_string(random() % 100) + ' ' +
                std::to_string(random() % 7) + '\n';
      }
      text += random() % 3 == 0 ? "\n" : "\nternary\n";
      if (random() % 2 == 0 && !text.empty())
        text[random() % text.size()] = alphabet[random() % alphabet.size()];
    }
    const int n = 2 + static_cast<int>(random() % 2);
    const Reading expected = ByCharacter(text, n);
    for (std::size_t size : kBlockSizes) {
      const Reading got = ByBlock(text, n, size);
      ASSERT_EQ(got, expected) << "'" << text << "' in blocks of " << size << ": " << Describe(got)
                               << " against " << Describe(expected);
    }
  }
}

}  // namespace
