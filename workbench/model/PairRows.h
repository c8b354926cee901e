// PairRows: the rows of an operand dialog's pair list, read from its
// relation once per refresh and decoded only when a row is looked at.
//
// Holds the pairs of the relation whose left element is not nullToken, in
// iteration order, as raw tokens, so that a list of a million pairs fills
// at once and a virtual list control reads only the rows it shows. The
// rows of a temporary relation without groups (every operator's result)
// share its block of pairs copy-on-write, costing no memory of their own;
// those of any other relation are copied, 8 bytes a row. The tokens belong
// to the store of the refresh, which the rows keep a reference to; a row
// decoded after the store was replaced or renumbered gives whatever text
// the store now has for them (Vocab::Decode never fails). The store
// outlives the rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "PairList.h"
#include "String.h"
#include "Token.h"

class BinaryRelation;
class Environment;

class PairRows {
 public:
  using Row = std::pair<String, String>;

  // What the rows hold, in brief, to tell whether a list must be reset
  // without keeping a copy of its rows: equal rows have equal stamps, and
  // different rows equal ones only by a 64-bit hash collision.
  struct Stamp {
    std::size_t size = 0;
    std::uint64_t digest = 0;
    bool operator==(const Stamp& o) const { return size == o.size && digest == o.digest; }
    bool operator!=(const Stamp& o) const { return !(*this == o); }
  };

  // The rows of generator `walked`, whose words are those of `store`;
  // none for any other relation.
  void Load(const BinaryRelation& walked, const Environment& store);
  void Clear();

  std::size_t size() const { return shared_ ? shared_->Size() : own_.size(); }
  bool empty() const { return size() == 0; }
  // Row `i` (below size()), decoded.
  Row operator[](std::size_t i) const;
  // The text of `t`, a word of a row, in the store of the last Load.
  String Word(const token& t) const;
  // The store of the last Load; null before the first.
  const Environment* Store() const { return store_; }
  // Row `i` as its tokens.
  tpair Tokens(std::size_t i) const {
    if (!shared_) return own_[i];
    const tpair& p = (*shared_)[i];
    return inverted_ ? tpair{p.second, p.first} : p;
  }
  // Rows `chosen` (every row when it is empty) in the order given, each as
  // "left<TAB>right<LF>"; none when the text would be longer than
  // `maxBytes`.
  std::optional<std::string> Lines(const std::vector<std::size_t>& chosen,
                                   std::size_t maxBytes) const;

  Stamp GetStamp() const { return stamp_; }

 private:
  // Takes the block of `pairs` when no pair has nullToken on a side.
  bool Share(const PairList& pairs, bool inverted);
  void MakeStamp();

  std::vector<tpair> own_;          // the rows, when not shared
  std::optional<PairList> shared_;  // or the temporary relation's pairs
  bool inverted_ = false;           // shared_ is read right to left
  const Environment* store_ = nullptr;
  Stamp stamp_;
};
