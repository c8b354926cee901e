#include "StatementTail.h"

namespace {

bool IsBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool IsWordChar(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '.' || c >= 0x80;
}

// Where the token that ends just before `end` begins.
int TokenStart(const char* s, int end) {
  const auto c = static_cast<unsigned char>(s[end - 1]);
  if (c == '\'' || c == '"') {
    // A literal: back to the quote that opened it, when there is one.
    for (int i = end - 2; i >= 0; --i)
      if (s[i] == static_cast<char>(c)) return i;
    return end - 1;
  }
  if (!IsWordChar(c)) return end - 1;
  int i = end - 1;
  while (i > 0 && IsWordChar(static_cast<unsigned char>(s[i - 1]))) --i;
  return i;
}

}  // namespace

String StatementTail(const String& text, int count) {
  const char* s = text;
  int end = text.Length();
  while (end > 0 && IsBlank(static_cast<unsigned char>(s[end - 1]))) --end;
  const int last = end;
  int from = end;
  for (int n = 0; n < count && end > 0; ++n) {
    from = TokenStart(s, end);
    end = from;
    while (end > 0 && IsBlank(static_cast<unsigned char>(s[end - 1]))) --end;
  }
  return String(s + from, last - from);
}
