#include <cstring>
#include <filesystem>
#include <string>

#include "HelpTestSupport.h"
#include "memFile.h"

namespace {

using helptest::TempFile;

class MemFileTest : public helptest::HelpFixture {};

TEST_F(MemFileTest, ReadLineTurnsTheLineEndIntoABlankAndDropsAnUnendedLastLine) {
  TempFile f(std::string("ab\n\nc"));
  memFile in(f.Name());
  EXPECT_STREQ(in.readLine(), "ab ");
  EXPECT_EQ(in.Length(), 3);
  EXPECT_STREQ(in.readLine(), " ");
  EXPECT_EQ(in.Length(), 1);
  EXPECT_EQ(in.readLine(), nullptr);
  EXPECT_EQ(in.readLine(), nullptr);
}

TEST_F(MemFileTest, GetLineWalksTheBufferAndNeverReturnsTheUnendedRest) {
  TempFile f(std::string("ab\n\nc"));
  memFile in(f.Name());
  EXPECT_EQ(in.getLine(), nullptr);  // nothing read yet
  in.readFile();
  EXPECT_EQ(in.Length(), 5);
  EXPECT_STREQ(in.getLine(), "ab");
  EXPECT_STREQ(in.getLine(), "");
  EXPECT_EQ(in.getLine(), nullptr);
  EXPECT_EQ(in.getLine(), nullptr);
}

TEST_F(MemFileTest, ReadLineKeepsACarriageReturnAndStopsAtAZeroByte) {
  TempFile f(std::string("ab\r\nx\0y\n", 9));
  memFile in(f.Name());
  EXPECT_STREQ(in.readLine(), "ab\r ");
  const char* line = in.readLine();
  ASSERT_NE(line, nullptr);
  EXPECT_STREQ(line, "x");
  EXPECT_EQ(in.Length(), 4);
  EXPECT_EQ(line[3], ' ');  // the blank still replaces the line end
}

TEST_F(MemFileTest, LineLengthLimit) {
  struct Case {
    int chars;
    bool returned;
    bool blank;
  };
  for (const Case c : {Case{178, true, true}, Case{179, true, false}, Case{180, false, false}}) {
    SCOPED_TRACE(c.chars);
    TempFile f(std::string(static_cast<std::size_t>(c.chars), 'x') + "\nnext\n");
    memFile in(f.Name());
    const char* line = in.readLine();
    if (!c.returned) {
      EXPECT_EQ(line, nullptr);
      EXPECT_TRUE(in.fail());
      EXPECT_EQ(in.readLine(), nullptr);  // the stream stays failed
      continue;
    }
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(in.Length(), c.chars + 1);
    EXPECT_EQ(std::strlen(line), static_cast<std::size_t>(c.blank ? c.chars + 1 : c.chars));
    EXPECT_EQ(line[c.chars - 1], 'x');
    EXPECT_STREQ(in.readLine(), "next ");
  }
}

TEST_F(MemFileTest, CipherNegatesEveryByteUpToTheFirstZero) {
  TempFile f(std::string("\x41\x42\x80\x01\xFF\0\x41", 7));
  memFile in(f.Name());
  in.readFile();
  ASSERT_EQ(in.Length(), 7);
  in.Cipher();
  const unsigned char* b = reinterpret_cast<const unsigned char*>(in.Buffer());
  EXPECT_EQ(b[0], 0xBF);
  EXPECT_EQ(b[1], 0xBE);
  EXPECT_EQ(b[2], 0x80);
  EXPECT_EQ(b[3], 0xFF);
  EXPECT_EQ(b[4], 0x01);
  EXPECT_EQ(b[5], 0x00);
  EXPECT_EQ(b[6], 0x41);  // after the zero: untouched
  in.Cipher();
  EXPECT_EQ(std::string(in.Buffer(), 7), std::string("\x41\x42\x80\x01\xFF\0\x41", 7));
}

TEST_F(MemFileTest, OpeningAndReadingAreLogged) {
  TempFile f(std::string("hello\n"));
  memFile in(f.Name());
  in.readFile();
  EXPECT_EQ(Log(),
            "Input file opened '" + f.Path() + "'\n ...6 bytes\n ...end-of-file encountered\n");
  EXPECT_STREQ(in.Buffer(), "hello\n");
}

TEST_F(MemFileTest, MissingFileIsLoggedAndReadsNothing) {
  TempFile f;
  const String missing = f.Missing();
  memFile in(missing);
  EXPECT_TRUE(in.fail());
  EXPECT_EQ(in.readLine(), nullptr);
  in.readFile();
  EXPECT_EQ(in.Buffer(), nullptr);
  EXPECT_EQ(in.getLine(), nullptr);
  in.Cipher();
  EXPECT_EQ(Log(), "Input file could not open '" + std::string(missing) + "'\n");
}

TEST_F(MemFileTest, EmptyFileGivesAnEmptyBuffer) {
  TempFile f;
  memFile in(f.Name());
  EXPECT_EQ(in.readLine(), nullptr);
  memFile whole(f.Name());
  whole.readFile();
  ASSERT_NE(whole.Buffer(), nullptr);
  EXPECT_EQ(whole.Length(), 0);
  EXPECT_STREQ(whole.Buffer(), "");
  EXPECT_EQ(whole.getLine(), nullptr);
}

TEST_F(MemFileTest, FileTooLargeForTheBufferIsNotRead) {
  TempFile f;
  std::filesystem::resize_file(f.Path(), 3ull << 30);  // sparse: takes no room
  memFile in(f.Name());
  in.readFile();
  EXPECT_EQ(in.Buffer(), nullptr);
  EXPECT_TRUE(in.fail());
  EXPECT_EQ(in.getLine(), nullptr);
  EXPECT_EQ(Log().find("bytes"), std::string::npos);
}

}  // namespace
