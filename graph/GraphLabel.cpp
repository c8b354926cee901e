/*
 * Turns a word's bytes into the text of a Graphviz HTML-like label: a word that is valid UTF-8
 * passes as it is, otherwise each byte becomes its Latin-1 code point, and the text is then
 * escaped character by character.
 */
#include "GraphLabel.h"

#include <cstddef>

namespace {

// Length of the well-formed UTF-8 sequence starting at `s`, or 0.
std::size_t Utf8SequenceLength(const unsigned char* s) {
  const unsigned char c = s[0];
  std::size_t n;
  unsigned int min;
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
    min = 0x80;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    min = 0x800;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    min = 0x10000;
  } else {
    return 0;
  }
  // The lead byte keeps its payload bits: 0x7F >> n leaves 5, 4 or 3 bits for n = 2, 3, 4, so 0xC3
  // & 0x1F gives 0x03.
  unsigned int code = c & (0x7F >> n);
  for (std::size_t i = 1; i < n; ++i) {
    // A NUL before the sequence ends fails this test, so reading stops at the string's end.
    if ((s[i] & 0xC0) != 0x80) return 0;
    code = (code << 6) | (s[i] & 0x3F);
  }
  // Rejects overlong forms (E0 80 80 decodes to 0, below 0x800), values past U+10FFFF and UTF-16
  // surrogates.
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return n;
}

bool IsUtf8(const char* text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  while (*s != 0) {
    const std::size_t n = Utf8SequenceLength(s);
    if (n == 0) return false;
    s += n;
  }
  return true;
}

// Three bytes at most: callers pass Latin-1 bytes and U+2400 to U+2421, all below 0x10000.
void AppendUtf8(unsigned int code, std::string& out) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

std::string WordAsUtf8(const char* word) {
  // All or nothing: one bad sequence makes every byte Latin-1, so C3 A9 shows as é only when the
  // whole word is valid.
  if (IsUtf8(word)) return word;
  std::string out;
  for (const auto* s = reinterpret_cast<const unsigned char*>(word); *s != 0; ++s)
    AppendUtf8(*s, out);
  return out;
}

std::string WordLabel(const char* word) {
  const std::string text = WordAsUtf8(word);
  std::string out;
  out.reserve(text.size() + 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\\':
        // Graphviz reads label escapes ("\N", "\n") after the entities.
        out += "&#92;&#92;";
        break;
      case '\r':
        // CR LF is one line end and gives one break, not two.
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        out += "<BR/>";
        break;
      case '\n':
        out += "<BR/>";
        break;
      default:
        // 0x01 becomes U+2401, DEL U+2421.
        if (c < 0x20)
          AppendUtf8(0x2400 + c, out);
        else if (c == 0x7F)
          AppendUtf8(0x2421, out);
        else
          out += static_cast<char>(c);
    }
  }
  return out;
}
