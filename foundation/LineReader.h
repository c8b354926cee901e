// LineReader: an input file that is read either whole or line by line.
//
// The stream state of the underlying ifstream is the one callers test. Two
// independent ways of reading:
// - ReadWhole() loads the whole file into `buffer` (owned, NUL-terminated);
//   NextLine() then hands out its lines in place, and Cipher() can
//   unscramble it first.
// - ReadLine() reads the next line from the stream into the reader's own
//   line buffer; the pointer it returns stays valid until the next
//   ReadLine() of the same reader.
// Every open and every whole-file read is reported on the log stream.
#pragma once

#include <fstream>
#include <memory>

#include "FoundationExport.h"
#include "String.h"

class NOREK_FOUNDATION_API LineReader : public std::ifstream {
 public:
  // Longest line ReadLine() can return is lineSize - 1 characters.
  static constexpr int lineSize = 180;

  // Opens `name` for reading in binary mode and logs the outcome; a file
  // that cannot be opened leaves the stream failed.
  explicit LineReader(const String& name);
  ~LineReader() override;
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // Reads the whole file into a fresh buffer with a NUL after it and logs
  // the size and the stream state. Allocates nothing on a failed stream or
  // when the size does not fit an int.
  void ReadWhole();

  // The next line of the stream with its LF turned into a blank; null when
  // the stream is no longer good (end of file before an LF, a line longer
  // than lineSize - 1 characters, or an earlier failure). A CR before the LF
  // stays in the line. A line of exactly lineSize - 1 characters comes back
  // without the blank.
  char* ReadLine();

  // After ReadWhole(): the next LF-ended line of the buffer, its LF replaced
  // by a NUL; null at the first NUL of the buffer (text after the last LF is
  // never returned) or when there is no buffer.
  char* NextLine();

  // Replaces each byte b of the buffer by 256 - b (mod 256), up to the first
  // zero byte. Applying it twice restores the bytes.
  void Cipher();

  // After ReadWhole(): bytes read; after ReadLine(): characters taken for the
  // last line, its LF included.
  int Length() const { return length; }
  // The name the file was opened by.
  const String& Name() const { return name_; }
  char* Buffer() const { return buffer.get(); }

 private:
  // Sizes the file and allocates `buffer` for it, rewinding the stream.
  void AllocateForFile();

  String name_;
  std::unique_ptr<char[]> buffer;
  char* cur = nullptr;  // NextLine() position inside `buffer`
  int length = 0;
  char lineBuf[lineSize] = {};
};
