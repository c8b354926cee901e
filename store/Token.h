// Tokens: the 32-bit values every stored word is turned into.
//
// A token's value space has three ranges: 0 is the empty word; 1 up to
// token::kPackedMin - 1 is a reference to vocabulary entry (value - 1); from
// kPackedMin on the value holds a word of one to four characters, packed
// with the first character in the most significant byte, so comparing two
// packed tokens as unsigned numbers orders them like their texts.
//
// tpair is a vocabulary entry (first four characters, rest of the word) or
// a relation pair (left, right); tuple is an entry of the ternary base;
// token2 is the key of the vocabulary's search tree. All are plain values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>

class Vocab;

// One word as a 32-bit value. A union so that other layers may name it
// before its definition is known.
union token {
  // The first value that is not a reference: four characters of code 1.
  static constexpr std::uint32_t kPackedMin = 0x01010101u;

  std::uint32_t value;

  // The empty word.
  constexpr token() : value(0) {}
  // The token holding `raw` as it is.
  constexpr explicit token(std::uint32_t raw) : value(raw) {}
  // Packs the first four characters of `word` (NUL ends it early). Writes
  // "Error: too small c-token <value>" to the log and throws DBError Unpackable when
  // the packed value is neither 0 nor at least kPackedMin.
  explicit token(const char* word);
  // The value the first four characters of `word` pack into (NUL ends it
  // early), whether or not that is a packed token.
  static std::uint32_t Pack(const char* word);
  // An int is either a raw value or an entry index; say which.
  token(int) = delete;
  token(std::nullptr_t) = delete;

  // The reference to vocabulary entry `index` (from 0).
  static constexpr token OfEntry(int index) {
    return token(static_cast<std::uint32_t>(index) + 1u);
  }

  // True for references into the vocabulary.
  constexpr bool IsRef() const { return value != 0 && value < kPackedMin; }
  // The entry index of a reference (value - 1).
  constexpr int Entry() const { return static_cast<int>(value) - 1; }
  // Writes the four bytes of the value, most significant first, and a NUL
  // to out[0..4].
  void Unpack(char* out) const;
};

// Raw identity of the values (not word identity; see Vocab::Equal).
constexpr bool operator==(token a, token b) { return a.value == b.value; }
constexpr bool operator!=(token a, token b) { return a.value != b.value; }

// Token printer: a reference as its entry index in decimal, any other token
// as its characters between single quotes ('' for the empty word).
std::ostream& operator<<(std::ostream& os, const token& t);

// Two tokens: a vocabulary entry or a relation pair.
struct tpair {
  token first;
  token second;
};

// Raw identity of both tokens.
constexpr bool operator==(const tpair& a, const tpair& b) {
  return a.first == b.first && a.second == b.second;
}
// The pair order of the relation engine: env.pairOrder 1 makes `first` the
// major key, any other value `second`; tokens compare by Vocab::Less of the
// environment's vocabulary.
bool operator<(const tpair& a, const tpair& b);
// Both tokens through the token printer, separated by a blank.
std::ostream& operator<<(std::ostream& os, const tpair& p);

// One fact of the ternary base: `left` is related to `right` by `rel`.
struct tuple {
  token rel;
  token left;
  token right;
};

// Raw identity of the three tokens.
constexpr bool operator==(const tuple& a, const tuple& b) {
  return a.rel == b.rel && a.left == b.left && a.right == b.right;
}

// Key of a vocabulary search tree: a reference together with the vocabulary
// it points into (which must outlive the key).
struct token2 {
  token tok;
  const Vocab* vocab;
};

// Word identity and word order (depth 0) under the key's vocabulary.
bool operator==(const token2& a, const token2& b);
bool operator<(const token2& a, const token2& b);
// Key printer: Vocab::Brief of the token.
std::ostream& operator<<(std::ostream& os, const token2& k);

// The next name of a temporary relation: "0", "1", ... "9", then "0" again.
// The cycle is shared by the whole program.
token NextTempToken();
