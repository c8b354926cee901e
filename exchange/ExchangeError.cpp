/*
 * Builds the message for a syntax error found while exchanging data, and keeps a line and column
 * up to date as text is read.
 */
#include "ExchangeError.h"

#include <cstring>

std::string ExchangeError::Message() const {
  std::string text = "Syntax error in '" + file + "'";
  if (line > 0) {
    text += " at line " + std::to_string(line);
    if (column > 0) text += ", column " + std::to_string(column);
  }
  return text + ": " + what + ".";
}

void TextPosition::Advance(const char* text, std::size_t n) {
  const char* end = text + n;
  for (;;) {
    const void* lf = std::memchr(text, '\n', static_cast<std::size_t>(end - text));
    if (lf == nullptr) break;
    ++line_;
    column_ = 1;
    text = static_cast<const char*>(lf) + 1;
  }
  column_ += end - text;
}
