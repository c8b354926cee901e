/*
 * Splits text into words, numbers, quoted literals and one-character signs, skipping spaces and
 * comments. `Scan` calls `BeginText`, then `ScanText` feeds each character to the `Step` state
 * machine. `Step` returns how far to advance; a return of 0 means the same character is looked at
 * again in the new state. `Emit` cuts out the token and passes it to `Accept`, and a refusal stops
 * the scan. `NextText` can supply further texts so that a token runs on across them. `Allows`
 * switches individual character rules on or off.
 */
#include "Decoder.h"

namespace deco {

namespace {

// Only ASCII letters count, so bytes of non-ASCII text are emitted as single signs.
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Texts of the signs delivered after a look-ahead, when `pos` has moved on.
const char slash[] = "/";
const char minus[] = "-";

}  // namespace

// This default accepts every token, so a scan runs until the texts are used up.
bool Decoder::Accept(int, const String&) { return true; }

// By default only digits inside words are allowed. So '#' starts a line comment, '\'' starts a
// quoted literal, '.' never starts a fraction and '-' is always a sign.
bool Decoder::Allows(char feature) { return feature == '9'; }

// This default supplies no further text, so a scan covers only the first one.
const char* Decoder::NextText() { return nullptr; }

void Decoder::Scan(const char* text) {
  BeginText();
  ScanText(text);
}

void Decoder::ScanText(const char* text) {
  // A null text returns at once, leaving `pos` and `start` null.
  pos = start = text;
  if (!text) return;
  for (;;) {
    // A line comment ends with its text, while other states carry on into the next one. `start`
    // moves to the new text, so a token that runs on is cut from there.
    if (*pos == '\0') {
      if (lexState == lineComment) lexState = between;
      pos = start = NextText();
      if (!pos) return;
      continue;
    }
    // For example, in "ab+" the '+' ends the word: `Step` emits "ab" and returns 0, and the next
    // `Step` emits "+" as a sign.
    int advance = Step(*pos);
    if (!pos) return;  // an inner decoding reached the end of the text
    // After `Accept` refuses a token, the state is reset so a later scan starts cleanly.
    if (lexState == refused) {
      lexState = between;
      return;
    }
    pos += advance;
  }
}

void Decoder::Emit(int k, const char* from, const char* to) {
  // An empty or reversed range gives an empty token instead of a negative length.
  token = to > from ? String(from, static_cast<int>(to - from)) : String();
  kind = k;
  lexState = Accept(kind, token) ? between : refused;
}

int Decoder::Step(char c) {
  switch (lexState) {
    case between:
      if (IsLetter(c)) {
        start = pos;
        lexState = inWord;
        // Returning 0 lets the `inWord` state consume the first letter and keep `start` on it.
        return 0;
      }
      if (IsDigit(c)) {
        start = pos;
        lexState = digits;
        return 1;
      }
      switch (c) {
        case ' ':
        case '\t':
        case '\r':
        case '\n':
          return 1;
        case '"':
          start = pos;
          quote = c;
          lexState = doubleQuoted;
          return 1;
        case '#':
          if (Allows('#')) {
            Emit(sign, pos, pos + 1);
          } else {
            lexState = lineComment;
          }
          return 1;
        case '\'':
          if (Allows('\'')) {
            Emit(sign, pos, pos + 1);
          } else {
            start = pos;
            quote = c;
            lexState = singleQuoted;
          }
          return 1;
        case '-':
          start = pos;
          lexState = afterMinus;
          return 1;
        case '/':
          // A slash cannot be judged until the next character shows whether it starts a comment.
          lexState = afterSlash;
          return 1;
        default:
          Emit(sign, pos, pos + 1);
          return 1;
      }
    case lineComment:
      if (c == '\n') lexState = between;
      return 1;
    case afterSlash:
      if (c == '*') {
        lexState = blockComment;
        return 1;
      }
      if (c == '/') {
        lexState = lineComment;
        return 1;
      }
      // `pos` has already passed the slash, so its text comes from the static `slash`. Returning 0
      // looks at the current character again.
      Emit(sign, slash, slash + 1);
      return 0;
    case blockComment:
      if (c == '*') lexState = blockCommentStar;
      return 1;
    case blockCommentStar:
      if (c == '/') lexState = between;
      return 1;
    case singleQuoted:
    case doubleQuoted:
      // The backslash and the character after it stay in the token as written; the skip only keeps
      // an escaped quote from closing the literal.
      if (c == '\\') {
        lexState = afterBackslash;
        return 1;
      }
      if (c == quote) {
        // A literal cut off by the end of an earlier text goes on from the
        // start of the current one, which holds no opening quote.
        const char* from = *start == quote && start < pos ? start + 1 : start;
        // `pos` moves past the closing quote first, so the token ends just before it and 0 is
        // returned. For "ab" in double quotes, `from` is the 'a' and the token is ab.
        ++pos;
        Emit(literal, from, pos - 1);
        return 0;
      }
      return 1;
    case afterBackslash:
      lexState = quote == '"' ? doubleQuoted : singleQuoted;
      return 1;
    case digits:
      // Only one dot is taken: "1.5.2" gives the number 1.5, the sign "." and then the number 2.
      if (c == '.' && Allows('.')) {
        lexState = fraction;
        return 1;
      }
      [[fallthrough]];
    case fraction:
      if (IsDigit(c)) return 1;
      Emit(number, start, pos);
      return 0;
    case afterMinus:
      // `start` is still on the minus sign, so "-12" is emitted as the single number -12.
      if (IsDigit(c) && Allows('-')) {
        lexState = digits;
        return 1;
      }
      Emit(sign, minus, minus + 1);
      return 0;
    case inWord:
      // An underscore may continue a word but cannot start one, because the between state only
      // begins a word on a letter.
      if (IsLetter(c) || c == '_' || (IsDigit(c) && Allows('9'))) return 1;
      Emit(word, start, pos);
      return 0;
    default:
      // Any other state, such as `refused`, falls back to between without consuming the character.
      lexState = between;
      return 0;
  }
}

}  // namespace deco
