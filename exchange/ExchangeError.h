// ExchangeError: where and why a file of triples or a table is unsound.
#pragma once

#include <cstddef>
#include <string>

struct ExchangeError {
  std::string file;
  long line = 0;     // 1-based; 0 when unknown
  long column = 0;   // 1-based; 0 when unknown
  std::string what;  // what was found or expected, e.g. "expected '.'"

  // "Syntax error in '<file>' at line <l>, column <c>: <what>."
  std::string Message() const;
};

// Counts lines and columns over text handed along in pieces.
class TextPosition {
 public:
  // Moves the position over `n` bytes of `text`.
  void Advance(const char* text, std::size_t n);
  long Line() const { return line_; }
  long Column() const { return column_; }

 private:
  long line_ = 1;
  long column_ = 1;
};
