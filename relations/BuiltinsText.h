// Conversions between tokens and texts shared by the built-in relations.
//
// Both go through the one vocabulary of the environment. WordToken may throw
// DBError Capacity when a text longer than four characters needs vocabulary room
// that is not there.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "String.h"
#include "Token.h"

class Vocab;

// The decoded text of `t` (the empty string for the empty word).
String TokenText(const token& t);

// The token of `text`, adding vocabulary entries when needed.
token WordToken(const char* text);

// The answers of a built-in whose answer depends only on the text of its
// argument and on a small number (its position), remembered by argument
// token so that a value met again is neither decoded nor encoded again.
// Everything is forgotten when the environment's vocabulary is replaced or
// starts a new generation. A remembered vocabulary word is handed out only
// while encoding it anew could not fail for want of room either.
class AnswerMemo {
 public:
  // The answer remembered for (`argument`, `position`), or null.
  const token* Find(const token& argument, int position);
  void Remember(const token& argument, int position, const token& answer);

 private:
  static std::uint64_t Key(const token& argument, int position) {
    return std::uint64_t{argument.value} << 8 | static_cast<std::uint8_t>(position);
  }
  // Forgets everything when the vocabulary is not the one remembered for.
  void Follow();

  std::unordered_map<std::uint64_t, token> answers_;
  const Vocab* vocab_ = nullptr;
  unsigned generation_ = 0;
};
