/*
 * Implements the function built-ins, each mapping a left token to a right token or to nullToken.
 * Sum and card accumulate while fed ordinary tokens, then answer and reset on nullToken. Sqrt
 * caches its answers per input and position in a memo, so each value is computed once.
 */
#include "BuiltinsFunctions.h"

#include <cmath>

#include "BinaryRelation.h"
#include "BuiltinsText.h"

Sum::Sum() : Abstract(kFunction, "sum") {}

int Sum::Cardinality() const { return 1; }

bool Sum::Aggregate() const { return true; }

token Sum::Apply(const token* left, int) {
  if (*left == nullToken) {
    // The total becomes a word and is reset so the next group starts from zero; e.g. fed "2", "3"
    // and then nullToken, it answers "5".
    const String text(total);
    total = 0;
    return WordToken(text);
  }
  // Wraps around past the int range (two's complement) instead of
  // overflowing.
  total = static_cast<int>(static_cast<unsigned>(total) +
                           static_cast<unsigned>(TokenText(*left).ToInt()));
  return nullToken;
}

Sqrt::Sqrt() : Abstract(kFunction, "sqrt") {}

int Sqrt::Cardinality() const { return 2; }

namespace {

// The square root rule of Sqrt::Apply: no value for the empty word, for a
// text not starting with a digit, and at position 1 for zero.
token Root(const token& left, int index) {
  if (left == token()) return nullToken;
  const String text = TokenText(left);
  const char lead = text[0];
  if (lead < '0' || lead > '9') return nullToken;
  const double v = text.ToDouble();
  // Index 0 gives the negative root and any other index the positive one, e.g. -3 and 3 for "9";
  // zero has a root only at position 0, so it yields a single answer.
  if (v == 0 && index != 0) return nullToken;
  const double root = std::sqrt(v);
  return WordToken(String(index == 0 ? -root : root));
}

token Square(const token& right) {
  if (right == token()) return nullToken;
  const double v = TokenText(right).ToDouble();
  return WordToken(String(v * v));
}

constexpr int kSquarePosition = 2;

}  // namespace

token Sqrt::Apply(const token* left, int index) {
  // Positions above 0 share memo slot 1, since Root treats them alike.
  const int position = index == 0 ? 0 : 1;
  if (const token* known = answers_.Find(*left, position)) return *known;
  const token answer = Root(*left, index);
  answers_.Remember(*left, position, answer);
  return answer;
}

token Sqrt::ApplyInverse(const token* right, int) {
  // Squares are cached under slot 2, apart from the roots, whatever the index.
  if (const token* known = answers_.Find(*right, kSquarePosition)) return *known;
  const token answer = Square(*right);
  answers_.Remember(*right, kSquarePosition, answer);
  return answer;
}

vocab::vocab() : Abstract(kFunction, "vocab") {}

int vocab::Cardinality() const { return 1; }

token vocab::Apply(const token*, int) { return token(); }

expand::expand() : Abstract(kFunction, "expand") {}

int expand::Cardinality() const { return 1; }

bool expand::Aggregate() const { return true; }

token expand::Apply(const token* left, int) { return *left; }

Equal::Equal() : Abstract(kFunction, "equal") {}

int Equal::Cardinality() const { return 1; }

token Equal::Apply(const token* left, int) { return *left; }

token Equal::ApplyInverse(const token* right, int) { return *right; }

card::card() : Abstract(kFunction, "card") {}

int card::Cardinality() const { return 1; }

bool card::Aggregate() const { return true; }

token card::Apply(const token* left, int) {
  if (*left == nullToken) {
    const String text(count);
    count = 0;
    return WordToken(text);
  }
  ++count;
  return nullToken;
}
