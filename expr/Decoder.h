// deco::Decoder: cuts a text into tokens and hands each one to Accept.
//
// The decoder knows nothing about what the tokens mean. It keeps a lexical
// state between texts, so a token or comment cut off by the end of one text
// continues in the next. A few lexical features are switched on by the
// derived class through Allows. A text is read to its end, whatever its
// length: every character costs at most a few steps, so the scan ends.
//
// The decoder does not own the texts it reads: a text must stay alive while
// it is being scanned.
#pragma once

#include "String.h"

namespace deco {

// Kinds of the tokens delivered to Accept.
enum Kind { word = 0, number = 1, literal = 2, sign = 3 };

class Decoder {
 public:
  Decoder() = default;
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;
  virtual ~Decoder() = default;

  // Reads `text` (null ends at once) and delivers its tokens, then those
  // of the texts NextText supplies.
  void Scan(const char* text);

 protected:
  // Receives one token; false stops the decoding of the current text.
  virtual bool Accept(int kind, const String& token);
  // Whether a lexical feature is on: '9' digits inside words, '#' the '#'
  // is a sign (else it opens a line comment), '\'' the single quote is a
  // sign (else it opens a literal), '.' numbers may hold one decimal point,
  // '-' a '-' directly before a digit begins a negative number.
  virtual bool Allows(char feature);
  // Asked when the current text ends: a further text to go on with, or null.
  virtual const char* NextText();
  // Called by Scan before a text is read (not for the inner texts that
  // ScanText reads on behalf of a derived class).
  virtual void BeginText() {}

  // The scanning loop of Scan without BeginText; a derived class uses it
  // to read the rest of the current text from inside Accept.
  void ScanText(const char* text);

  // Lexical states between which Step moves.
  enum State {
    between = 0,
    lineComment = 1,
    afterSlash = 2,
    blockComment = 3,
    blockCommentStar = 4,
    singleQuoted = 5,
    doubleQuoted = 6,
    afterBackslash = 7,
    digits = 8,
    fraction = 9,
    afterMinus = 10,
    inWord = 11,
    refused = 12
  };

  int lexState = between;       // 0 between tokens
  int kind = word;              // kind of the token being delivered
  String token;                 // text of the token being delivered
  const char* pos = nullptr;    // scan position in the current text
  const char* start = nullptr;  // first character of the token being scanned

 private:
  char quote = '"';   // the quote that opened the literal being scanned

  // Handles the character at `pos`; returns how far to advance (0 or 1).
  int Step(char c);
  // Delivers the characters from..to (exclusive) as a token of `k`.
  void Emit(int k, const char* from, const char* to);
};

}  // namespace deco
