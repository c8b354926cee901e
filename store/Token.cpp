/*
 * Packs words of up to four characters into tokens, prints tokens and pairs, and orders pairs and
 * tree keys by the environment's or the key's vocabulary; it also hands out the program-wide cycle
 * of temporary relation names.
 */
#include "Token.h"

#include "DBErrorCodes.h"
#include "Environment.h"
#include "Log.h"
#include "Vocab.h"

std::uint32_t token::Pack(const char* word) {
  // Positions 0..3 go into the bytes from the most significant down; the
  // first NUL ends the word.
  std::uint32_t packed = 0;
  for (int i = 0; i < 4 && word[i] != '\0'; ++i) {
    packed |= static_cast<std::uint32_t>(static_cast<unsigned char>(word[i])) << (24 - 8 * i);
  }
  return packed;
}

token::token(const char* word) : value(Pack(word)) {
  // A nonzero value below kPackedMin would read as a reference: "\x01" packs to 0x01000000, below
  // 0x01010101, so it is refused.
  if (IsRef()) {
    logStream() << "Error: too small c-token " << value << '\n';
    throw DBError{DBErrorCode::Unpackable};
  }
}

void token::Unpack(char* out) const {
  // Zero bytes are written too; a printed word stops at the first of them.
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((value >> (24 - 8 * i)) & 0xFFu);
  out[4] = '\0';
}

std::ostream& operator<<(std::ostream& os, const token& t) {
  if (t.IsRef()) return os << t.Entry();
  char text[5];
  t.Unpack(text);
  return os << '\'' << text << '\'';
}

bool operator<(const tpair& a, const tpair& b) {
  const Vocab& v = *env.vocab;
  // The major token ties only on raw identity, not on Vocab::Equal.
  if (env.pairOrder == 1) {
    if (a.first == b.first) return v.Less(a.second, b.second, 0);
    return v.Less(a.first, b.first, 0);
  }
  if (a.second != b.second) return v.Less(a.second, b.second, 0);
  return v.Less(a.first, b.first, 0);
}

std::ostream& operator<<(std::ostream& os, const tpair& p) {
  return os << p.first << ' ' << p.second;
}

bool operator==(const token2& a, const token2& b) { return a.vocab->Equal(a.tok, b.tok); }

bool operator<(const token2& a, const token2& b) { return a.vocab->Less(a.tok, b.tok, 0); }

std::ostream& operator<<(std::ostream& os, const token2& k) { return os << k.vocab->Brief(k.tok); }

token NextTempToken() {
  // Made once, on the first call, and kept between calls.
  static token next("0");
  const token current = next;
  constexpr std::uint32_t kStep = 1u << 24;  // one step of the first character
  // Only the first character's low four bits are checked: "9" (0x39000000) minus 9 steps gives "0"
  // (0x30000000).
  if (((next.value >> 24) & 0xFu) >= 9) {
    next.value -= 9 * kStep;
  } else {
    next.value += kStep;
  }
  return current;
}
