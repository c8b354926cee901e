/*
 * Translates between the store's words and RDF terms. A word is either the written form of a term
 * or an ordinary word. Term forms are "<iri>", "_:label", a quoted literal with an optional
 * language or datatype, or "name:local" for a known prefix. An ordinary word stands for the base
 * IRI followed by its percent-encoded text. TermOf reads a word into a term, and AppendIriWord,
 * AppendBlankWord and AppendLiteralWord write terms back as words. A reading counts only when
 * writing the term again yields the same word (IsWordOf), so any other spelling is taken as an
 * ordinary word and round trips keep words intact.
 */
#include "TermWords.h"

#include <cstdint>

#include "PrefixTable.h"

namespace {

bool IsAsciiAlpha(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsHex(unsigned char c) {
  return IsAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
int HexValue(unsigned char c) {
  if (IsAsciiDigit(c)) return c - '0';
  // The caller has already checked IsHex. OR-ing 0x20 lowers 'A' to 'F', so 'B' and 'b' both give
  // 11.
  return (c | 0x20) - 'a' + 10;
}
constexpr char kHexDigits[] = "0123456789ABCDEF";

// Length of the well-formed UTF-8 sequence at text[i], or 0.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char c = byte(i);
  if (c < 0x80) return 1;
  std::size_t n;
  std::uint32_t cp;
  // 0xC0 and 0xC1 can only begin overlong two-byte forms, and lead bytes above 0xF4 exceed
  // U+10FFFF, so all of these are refused at the first byte.
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
    cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    cp = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    cp = c & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text counts as malformed.
  if (i + n > text.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  // For example, E0 80 80 decodes to 0, below 0x800, so it is overlong. ED A0 80 decodes to
  // 0xD800, a surrogate. F4 90 80 80 decodes to 0x110000, which is past the last code point.
  const bool overlong = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
  const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
  if (overlong || surrogate || cp > 0x10FFFF) return 0;
  return n;
}

// A character an IRI may not hold as it is.
bool NotInIri(unsigned char c) {
  switch (c) {
    case '<':
    case '>':
    case '"':
    case '{':
    case '}':
    case '|':
    case '^':
    case '`':
    case '\\':
      return true;
    default:
      // Every control byte and the space (all bytes up to 0x20) are refused too. Bytes of 0x80 and
      // above pass here; their UTF-8 form is checked separately.
      return c <= 0x20;
  }
}

// A blank node label as the store keeps it: letters, digits, '_' and
// non-ASCII characters, with '-' and '.' inside (a '.' never last).
bool IsBlankLabel(std::string_view label) {
  // "a.b" and "-x" inside a label pass, but "a.", ".a" and "-a" do not.
  if (label.empty() || label.back() == '.' || label[0] == '-' || label[0] == '.') return false;
  for (const char ch : label) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (!(IsAsciiAlpha(c) || IsAsciiDigit(c) || c == '_' || c == '-' || c == '.' || c >= 0x80))
      return false;
  }
  return IsUtf8(label);
}

// A language tag: letters, then groups of '-' and letters or digits.
bool IsLanguageTag(std::string_view tag) {
  // Accepts "en" and "en-US-1". Rejects "1en", "en-" and "en--US". Digits may appear only after
  // the first group.
  std::size_t i = 0;
  while (i < tag.size() && IsAsciiAlpha(static_cast<unsigned char>(tag[i]))) ++i;
  if (i == 0) return false;
  while (i < tag.size()) {
    if (tag[i] != '-') return false;
    const std::size_t start = ++i;
    while (i < tag.size() && (IsAsciiAlpha(static_cast<unsigned char>(tag[i])) ||
                              IsAsciiDigit(static_cast<unsigned char>(tag[i]))))
      ++i;
    if (i == start) return false;
  }
  return true;
}

void AppendEscapedText(std::string_view text, std::string& out) {
  for (const char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      default:
        if (c < 0x20 || c == 0x7F) {
          out += "\\u00";
          out += kHexDigits[c >> 4];
          out += kHexDigits[c & 15];
        } else {
          out += ch;
        }
    }
  }
}

// Reads the literal word `word` into `term`; false when it is not written
// as a literal (its form is checked by the caller).
bool ParseLiteralWord(std::string_view word, RdfTerm& term) {
  term.kind = RdfTerm::Kind::Literal;
  term.value.clear();
  term.datatype.clear();
  term.language.clear();
  // Starts after the opening quote, which the caller has seen. A word that ends before a closing
  // quote is not a literal.
  std::size_t i = 1;
  for (;;) {
    if (i >= word.size()) return false;
    const char c = word[i++];
    if (c == '"') break;
    if (c != '\\') {
      term.value += c;
      continue;
    }
    if (i >= word.size()) return false;
    switch (word[i++]) {
      case '"':
        term.value += '"';
        break;
      case '\\':
        term.value += '\\';
        break;
      case 'n':
        term.value += '\n';
        break;
      case 'r':
        term.value += '\r';
        break;
      case 't':
        term.value += '\t';
        break;
      case 'b':
        term.value += '\b';
        break;
      case 'f':
        term.value += '\f';
        break;
      case 'u': {
        if (i + 4 > word.size() || word[i] != '0' || word[i + 1] != '0' ||
            !IsHex(static_cast<unsigned char>(word[i + 2])) ||
            !IsHex(static_cast<unsigned char>(word[i + 3])))
          return false;
        term.value += static_cast<char>(HexValue(static_cast<unsigned char>(word[i + 2])) * 16 +
                                        HexValue(static_cast<unsigned char>(word[i + 3])));
        i += 4;
        break;
      }
      default:
        return false;
    }
  }
  const std::string_view suffix = word.substr(i);
  if (suffix.empty()) return IsUtf8(term.value);
  if (suffix[0] == '@') {
    if (!IsLanguageTag(suffix.substr(1))) return false;
    term.language = suffix.substr(1);
  } else if (suffix.size() > 4 && suffix.compare(0, 3, "^^<") == 0 && suffix.back() == '>') {
    const std::string_view iri = suffix.substr(3, suffix.size() - 4);
    if (!IsAbsoluteIri(iri)) return false;
    term.datatype = iri;
  } else {
    return false;
  }
  return IsUtf8(term.value);
}

// Reads a word written as a term into `term`; false when the word is not
// written as one. The caller still checks that the term's word is the same
// word (no other spelling of a term counts).
bool ParseTermWord(std::string_view word, RdfTerm& term) {
  term.datatype.clear();
  term.language.clear();
  // "<>" passes this test, but its empty IRI then fails IsAbsoluteIri.
  if (word.size() >= 2 && word[0] == '<' && word.back() == '>') {
    term.kind = RdfTerm::Kind::Iri;
    term.value = word.substr(1, word.size() - 2);
    return IsAbsoluteIri(term.value);
  }
  // "_:" alone has no label, so it is no blank node.
  if (word.size() > 2 && word[0] == '_' && word[1] == ':') {
    term.kind = RdfTerm::Kind::Blank;
    term.value = word.substr(2);
    return IsBlankLabel(term.value);
  }
  if (!word.empty() && word[0] == '"') return ParseLiteralWord(word, term);
  return false;
}

}  // namespace

bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t n = Utf8Length(text, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

bool IsAbsoluteIri(std::string_view iri) {
  // A scheme must start with a letter, continue with letters, digits, '+', '-' or '.', and end at
  // a ':'. "urn:x" passes; "1a:x" and "abc" do not.
  if (iri.empty() || !IsAsciiAlpha(static_cast<unsigned char>(iri[0]))) return false;
  std::size_t i = 1;
  while (i < iri.size()) {
    const unsigned char c = static_cast<unsigned char>(iri[i]);
    if (!(IsAsciiAlpha(c) || IsAsciiDigit(c) || c == '+' || c == '-' || c == '.')) break;
    ++i;
  }
  if (i == iri.size() || iri[i] != ':') return false;
  // One pass for the characters; UTF-8 is checked only where there is more
  // than ASCII.
  bool ascii = true;
  for (const char ch : iri) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (NotInIri(c)) return false;
    ascii = ascii && c < 0x80;
  }
  return ascii || IsUtf8(iri);
}

TermWords::TermWords(std::string base, PrefixTable* prefixes)
    : base_(std::move(base)), prefixes_(prefixes) {}

bool TermWords::MayBePrefixed(std::string_view word) const {
  // Only a word with a colon can read as prefixed, and only while some prefix is known.
  return prefixes_ != nullptr && !prefixes_->Empty() && word.find(':') != std::string_view::npos;
}

bool TermWords::ParsePrefixed(std::string_view word, RdfTerm& term) const {
  const std::size_t colon = word.find(':');
  if (colon == std::string_view::npos) return false;
  // The prefix name is everything before the first colon. With prefix ex, the word "ex:a:b" names
  // the prefix's IRI followed by "a:b".
  const PrefixTable::Prefix* prefix = prefixes_->Named(word.substr(0, colon));
  if (prefix == nullptr) return false;
  term.kind = RdfTerm::Kind::Iri;
  term.datatype.clear();
  term.language.clear();
  term.value = prefix->iri;
  term.value.append(word.substr(colon + 1));
  // IRIs under the base are ordinary words or bracketed, never prefixed.
  return term.value.compare(0, base_.size(), base_) != 0 && IsAbsoluteIri(term.value);
}

void TermWords::AppendEncoded(std::string_view word, std::string& out) {
  for (std::size_t i = 0; i < word.size();) {
    const unsigned char c = static_cast<unsigned char>(word[i]);
    // Well-formed multibyte sequences are kept as they are. A byte that begins no well-formed
    // sequence, '%', and any byte NotInIri refuses are written as %XX. For example, "a b" becomes
    // "a%20b" and "50%" becomes "50%25".
    const std::size_t n = c < 0x80 ? 1 : Utf8Length(word, i);
    if (n > 1) {
      out.append(word.substr(i, n));
      i += n;
      continue;
    }
    if (n == 0 || c == '%' || NotInIri(c)) {
      out += '%';
      out += kHexDigits[c >> 4];
      out += kHexDigits[c & 15];
    } else {
      out += static_cast<char>(c);
    }
    ++i;
  }
}

bool TermWords::DecodeOrdinary(std::string_view rest, Position at, std::string& word) const {
  word.clear();
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] != '%') {
      word += rest[i];
      continue;
    }
    // A '%' needs two hex digits after it, so "%2" at the end of the text is refused.
    if (i + 2 >= rest.size() || !IsHex(static_cast<unsigned char>(rest[i + 1])) ||
        !IsHex(static_cast<unsigned char>(rest[i + 2])))
      return false;
    word += static_cast<char>(HexValue(static_cast<unsigned char>(rest[i + 1])) * 16 +
                              HexValue(static_cast<unsigned char>(rest[i + 2])));
    i += 2;
  }
  // A NUL cannot be stored, and only the one spelling the export writes
  // stands for the word.
  if (word.find('\0') != std::string::npos || IsTermWord(word, at)) return false;
  // Re-encoding must give back exactly `rest`. So "%2f", which decodes to '/' that the encoder
  // leaves bare, and "%3c", whose encoding is "%3C", are refused.
  std::string again;
  AppendEncoded(word, again);
  return again == rest;
}

void TermWords::AppendIriWord(std::string_view iri, std::string& out, Position at) const {
  // An IRI shorter than the base cannot lie under it, which the size test settles before
  // comparing.
  const bool underBase = iri.size() >= base_.size() && iri.compare(0, base_.size(), base_) == 0;
  if (underBase) {
    const std::string_view rest = iri.substr(base_.size());
    // Most ordinary words need no decoding: nothing the encoding escapes,
    // and nothing a term's word begins with.
    bool plain = rest.empty() || (rest[0] != '<' && rest[0] != '"' && rest[0] != '_');
    bool ascii = true;
    for (std::size_t i = 0; plain && i < rest.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(rest[i]);
      plain = c != '%' && !NotInIri(c);
      ascii = ascii && c < 0x80;
    }
    // Under prefixes, a word that may read as a prefixed one is checked.
    if (plain && (ascii || IsUtf8(rest)) && !MayBePrefixed(rest)) {
      out.append(rest);
      return;
    }
    std::string word;
    if (DecodeOrdinary(rest, at, word)) {
      out += word;
      return;
    }
  }
  // IRIs under the base are never written prefixed, matching the way ParsePrefixed refuses them.
  if (!underBase && prefixes_ != nullptr && !prefixes_->Empty()) {
    // The IRI is sound, so its rest after a prefix is a sound local name.
    const PrefixTable::Prefix* prefix = prefixes_->Covering(iri);
    if (prefix != nullptr) {
      out += prefix->name;
      out += ':';
      out.append(iri.substr(prefix->iri.size()));
      return;
    }
  }
  // This is the last resort: an IRI neither under the base nor covered by a prefix, or one under
  // the base that has no ordinary spelling.
  out += '<';
  out.append(iri);
  out += '>';
}

void TermWords::AppendBlankWord(std::string_view label, std::string& out) {
  out += "_:";
  out.append(label);
}

void TermWords::AppendLiteralWord(std::string_view text, std::string_view datatype,
                                  std::string_view language, std::string& out) {
  out += '"';
  AppendEscapedText(text, out);
  out += '"';
  if (!language.empty()) {
    out += '@';
    out.append(language);
  } else if (!datatype.empty()) {
    out += "^^<";
    out.append(datatype);
    out += '>';
  }
}

bool TermWords::IsWordOf(std::string_view word, const RdfTerm& term, Position at) const {
  switch (term.kind) {
    case RdfTerm::Kind::Blank:
      // A blank word has one spelling, "_:" followed by its label, so only its position is
      // checked: it may be a subject or an object, never a predicate.
      return at != Position::Predicate;
    case RdfTerm::Kind::Literal: {
      if (at != Position::Object) return false;
      std::string again;
      AppendLiteralWord(term.value, term.datatype, term.language, again);
      return again == word;
    }
    case RdfTerm::Kind::Iri: {
      // An IRI outside the base and the prefixes is always written in
      // brackets.
      const bool prefixed = prefixes_ != nullptr && !prefixes_->Empty();
      if (!prefixed && term.value.compare(0, base_.size(), base_) != 0) return true;
      std::string again;
      AppendIriWord(term.value, again, at);
      return again == word;
    }
  }
  return false;
}

bool TermWords::IsTermWord(std::string_view word, Position at) const {
  RdfTerm term;
  if (MayBePrefixed(word) && ParsePrefixed(word, term) && IsWordOf(word, term, at)) return true;
  // Apart from a prefixed reading, only a word starting with '<', '_' or '"' can be a term.
  if (word.empty() || (word[0] != '<' && word[0] != '_' && word[0] != '"')) return false;
  return ParseTermWord(word, term) && IsWordOf(word, term, at);
}

void TermWords::TermOf(std::string_view word, RdfTerm& term, Position at) const {
  if (MayBePrefixed(word) && ParsePrefixed(word, term) && IsWordOf(word, term, at)) return;
  const bool mayBeTerm = !word.empty() && (word[0] == '<' || word[0] == '_' || word[0] == '"');
  if (mayBeTerm && ParseTermWord(word, term) && IsWordOf(word, term, at)) return;
  term.kind = RdfTerm::Kind::Iri;
  term.datatype.clear();
  term.language.clear();
  term.value = base_;
  AppendEncoded(word, term.value);
}
