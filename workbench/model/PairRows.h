// PairRows: the rows of an operand dialog's pair list, read from its
// relation once per refresh and decoded only when a row is looked at.
//
// Holds the pairs of the relation whose left element is not nullToken, in
// iteration order, as raw tokens (8 bytes a row), so that a list of a
// million pairs fills at once and a virtual list control reads only the
// rows it shows. The tokens belong to the store of the refresh; a row
// decoded after the store was replaced gives whatever text the store now
// has for them (Vocab::Decode never fails).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "String.h"
#include "Token.h"

class Exec;

class PairRows {
 public:
  using Row = std::pair<String, String>;

  // The rows of generator `walked`; none for any other relation.
  void Load(const Exec& walked);
  void Clear() { pairs_.clear(); }

  std::size_t size() const { return pairs_.size(); }
  bool empty() const { return pairs_.empty(); }
  // Row `i` (below size()), decoded.
  Row operator[](std::size_t i) const;
  // Row `i` as its tokens.
  const tpair& Tokens(std::size_t i) const { return pairs_[i]; }
  // Rows `chosen` (every row when it is empty) in the order given, each as
  // "left<TAB>right<LF>"; none when the text would be longer than
  // `maxBytes`.
  std::optional<std::string> Lines(const std::vector<std::size_t>& chosen,
                                   std::size_t maxBytes) const;

  // Same pairs in the same order.
  bool operator==(const PairRows& other) const { return pairs_ == other.pairs_; }
  bool operator!=(const PairRows& other) const { return !(*this == other); }

 private:
  std::vector<tpair> pairs_;
};
