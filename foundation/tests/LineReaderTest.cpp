/*
 * Tests LineReader on files made by TempFile, with the log redirected into the fixture's stream.
 * ReadLine returns each ended line with its line end turned into a blank. ReadWhole loads the file
 * and NextLine walks the loaded buffer. Other tests cover the line length limit, Cipher, the
 * logging of opening and reading, and missing, empty and oversized files.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>

#include "LineReader.h"
#include "Log.h"
#include "TempFile.h"

namespace {

// Captures the log stream for the test.
class LineReaderTest : public ::testing::Test {
 protected:
  void SetUp() override { RedirectLog(&log_); }
  // Passing null here keeps the redirect from outliving log_.
  void TearDown() override { RedirectLog(nullptr); }
  std::string Log() const { return log_.str(); }

 private:
  std::ostringstream log_;
};

TEST_F(LineReaderTest, ReadLineTurnsTheLineEndIntoABlankAndDropsAnUnendedLastLine) {
  TempFile f(std::string("ab\n\nc"));
  LineReader in(f.Name());
  EXPECT_STREQ(in.ReadLine(), "ab ");
  EXPECT_EQ(in.Length(), 3);
  EXPECT_STREQ(in.ReadLine(), " ");
  EXPECT_EQ(in.Length(), 1);
  EXPECT_EQ(in.ReadLine(), nullptr);
  EXPECT_EQ(in.ReadLine(), nullptr);
}

TEST_F(LineReaderTest, GetLineWalksTheBufferAndNeverReturnsTheUnendedRest) {
  TempFile f(std::string("ab\n\nc"));
  LineReader in(f.Name());
  EXPECT_EQ(in.NextLine(), nullptr);  // nothing read yet
  in.ReadWhole();
  EXPECT_EQ(in.Length(), 5);
  EXPECT_STREQ(in.NextLine(), "ab");
  EXPECT_STREQ(in.NextLine(), "");
  EXPECT_EQ(in.NextLine(), nullptr);
  EXPECT_EQ(in.NextLine(), nullptr);
}

TEST_F(LineReaderTest, ReadLineKeepsACarriageReturnAndStopsAtAZeroByte) {
  TempFile f(std::string("ab\r\nx\0y\n", 9));
  LineReader in(f.Name());
  EXPECT_STREQ(in.ReadLine(), "ab\r ");
  const char* line = in.ReadLine();
  ASSERT_NE(line, nullptr);
  EXPECT_STREQ(line, "x");
  // Length counts every byte up to the line end ('x', the zero, 'y' and the blank), though the C
  // string stops at the zero.
  EXPECT_EQ(in.Length(), 4);
  EXPECT_EQ(line[3], ' ');  // the blank still replaces the line end
}

TEST_F(LineReaderTest, LineLengthLimit) {
  struct Case {
    int chars;
    bool returned;
    bool blank;
  };
  // A 178-char line fits whole, with its blank. At 179 chars the line is returned without the
  // blank, though Length is 180. At 180 the read fails and the stream stays failed.
  for (const Case c : {Case{178, true, true}, Case{179, true, false}, Case{180, false, false}}) {
    SCOPED_TRACE(c.chars);
    TempFile f(std::string(static_cast<std::size_t>(c.chars), 'x') + "\nnext\n");
    LineReader in(f.Name());
    const char* line = in.ReadLine();
    if (!c.returned) {
      EXPECT_EQ(line, nullptr);
      EXPECT_TRUE(in.fail());
      EXPECT_EQ(in.ReadLine(), nullptr);  // the stream stays failed
      continue;
    }
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(in.Length(), c.chars + 1);
    EXPECT_EQ(std::strlen(line), static_cast<std::size_t>(c.blank ? c.chars + 1 : c.chars));
    EXPECT_EQ(line[c.chars - 1], 'x');
    EXPECT_STREQ(in.ReadLine(), "next ");
  }
}

TEST_F(LineReaderTest, CipherNegatesEveryByteUpToTheFirstZero) {
  TempFile f(std::string("\x41\x42\x80\x01\xFF\0\x41", 7));
  LineReader in(f.Name());
  in.ReadWhole();
  ASSERT_EQ(in.Length(), 7);
  in.Cipher();
  const unsigned char* b = reinterpret_cast<const unsigned char*>(in.Buffer());
  // Each byte before the first zero becomes its two's-complement negation: 0x41 becomes 0xBF, 0x80
  // stays 0x80, 0x01 becomes 0xFF and 0xFF becomes 0x01.
  EXPECT_EQ(b[0], 0xBF);
  EXPECT_EQ(b[1], 0xBE);
  EXPECT_EQ(b[2], 0x80);
  EXPECT_EQ(b[3], 0xFF);
  EXPECT_EQ(b[4], 0x01);
  EXPECT_EQ(b[5], 0x00);
  EXPECT_EQ(b[6], 0x41);  // after the zero: untouched
  // Negating twice restores every byte, so Cipher undoes itself.
  in.Cipher();
  EXPECT_EQ(std::string(in.Buffer(), 7), std::string("\x41\x42\x80\x01\xFF\0\x41", 7));
}

TEST_F(LineReaderTest, OpeningAndReadingAreLogged) {
  TempFile f(std::string("hello\n"));
  LineReader in(f.Name());
  in.ReadWhole();
  EXPECT_EQ(Log(),
            "Input file opened '" + f.Path() + "'\n ...6 bytes\n ...end-of-file encountered\n");
  EXPECT_STREQ(in.Buffer(), "hello\n");
}

TEST_F(LineReaderTest, MissingFileIsLoggedAndReadsNothing) {
  TempFile f;
  const String missing = f.Missing();
  LineReader in(missing);
  EXPECT_TRUE(in.fail());
  EXPECT_EQ(in.ReadLine(), nullptr);
  in.ReadWhole();
  EXPECT_EQ(in.Buffer(), nullptr);
  EXPECT_EQ(in.NextLine(), nullptr);
  // Cipher on a reader with no buffer must do nothing.
  in.Cipher();
  EXPECT_EQ(Log(), "Input file could not open '" + std::string(missing) + "'\n");
}

TEST_F(LineReaderTest, EmptyFileGivesAnEmptyBuffer) {
  TempFile f;
  LineReader in(f.Name());
  EXPECT_EQ(in.ReadLine(), nullptr);
  LineReader whole(f.Name());
  whole.ReadWhole();
  ASSERT_NE(whole.Buffer(), nullptr);
  EXPECT_EQ(whole.Length(), 0);
  EXPECT_STREQ(whole.Buffer(), "");
  EXPECT_EQ(whole.NextLine(), nullptr);
}

TEST_F(LineReaderTest, FileTooLargeForTheBufferIsNotRead) {
  TempFile f;
  // A 3 GiB file is more than the buffer can take, so ReadWhole leaves no buffer, fails the stream
  // and logs no byte count.
  std::filesystem::resize_file(f.Path(), 3ull << 30);  // sparse: takes no room
  LineReader in(f.Name());
  in.ReadWhole();
  EXPECT_EQ(in.Buffer(), nullptr);
  EXPECT_TRUE(in.fail());
  EXPECT_EQ(in.NextLine(), nullptr);
  EXPECT_EQ(Log().find("bytes"), std::string::npos);
}

}  // namespace
