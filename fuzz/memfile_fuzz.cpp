// Fuzz target: the line reader (LineReader).
//
// Reads the input line by line with ReadLine, then whole with ReadWhole,
// unscrambles it twice with Cipher (which must restore it) and cuts it into
// lines with NextLine.
#include <cstddef>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "LineReader.h"

void fuzz::TestInput(const std::string& content) {
  // The file is written before the guard exists, because the guard refuses writes.
  fuzz::WriteFile("lines.txt", content);
  fuzz::FileGuard guard;

  {
    LineReader file("lines.txt");
    std::size_t taken = 0;
    while (char* line = file.ReadLine()) {
      fuzz::Require(std::strlen(line) < static_cast<std::size_t>(LineReader::lineSize),
                    "a line fits the line buffer");
      fuzz::Require(file.Length() > 0 && file.Length() <= LineReader::lineSize,
                    "a line's length within the buffer");
      // The Length of each line is summed; the total may never exceed the file's size.
      taken += static_cast<std::size_t>(file.Length());
      fuzz::Require(taken <= content.size(), "lines never take more than the file holds");
    }
  }
  {
    LineReader file("lines.txt");
    file.ReadWhole();
    fuzz::Require(file.Length() == static_cast<int>(content.size()), "the whole file is read");
    // An empty file may leave no buffer at all, and then there is nothing more to check.
    if (content.empty() && file.Buffer() == nullptr) return;
    fuzz::Require(file.Buffer() != nullptr, "a read file has a buffer");
    fuzz::Require(std::memcmp(file.Buffer(), content.data(), content.size()) == 0 &&
                      file.Buffer()[content.size()] == '\0',
                  "the buffer holds the file and a NUL");
    file.Cipher();
    file.Cipher();
    fuzz::Require(std::memcmp(file.Buffer(), content.data(), content.size()) == 0,
                  "scrambling twice restores");
    // strlen stops at the first NUL, so a NUL in the input shortens the text that NextLine walks.
    const std::size_t text = std::strlen(file.Buffer());
    std::size_t lines = 0;
    while (char* line = file.NextLine()) {
      fuzz::Require(line >= file.Buffer() && line <= file.Buffer() + text, "a line in the buffer");
      // Limits the loop to as many calls as the text has bytes, so a NextLine that stops advancing
      // aborts instead of hanging.
      fuzz::Require(++lines <= text, "getLine ends");
    }
  }
}
