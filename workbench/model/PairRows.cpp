/*
 * Loads a relation's pairs as tokens, either sharing a temporary relation's PairList or copying
 * them. Tokens maps an index through the possible inversion. Decoding goes through the store's
 * vocab, and MakeStamp digests the rows for later comparison. Reading rows needs a prior Load,
 * since store_ is null before it.
 */
#include "PairRows.h"

#include "BinaryRelation.h"
#include "Environment.h"
#include "Iter.h"
#include "TemporaryRelation.h"
#include "Vocab.h"

void PairRows::Load(const BinaryRelation& walked, const Environment& store) {
  Clear();
  store_ = &store;
  // A relation that is not a generator leaves no rows, but the store is still recorded.
  if (!walked.IsGenerator()) return;
  const auto* temporary = dynamic_cast<const TemporaryRelation*>(&walked);
  // A relation is copied when it is not a temporary relation, has groups, or holds a pair with
  // nullToken on either side; copying drops only pairs whose left is nullToken.
  if (!temporary || !temporary->groups.IsEmpty() || !Share(temporary->pairs, temporary->inverted)) {
    for (auto it = walked.NewIter(); it->Valid(); it->Next())
      if (it->left != nullToken) own_.push_back(tpair{it->left, it->right});
  }
  MakeStamp();
}

bool PairRows::Share(const PairList& pairs, bool inverted) {
  for (PairList::Iter it(pairs); !it.AtEnd(); it.Next())
    if (it.Get().first == nullToken || it.Get().second == nullToken) return false;
  shared_ = pairs;
  inverted_ = inverted;
  return true;
}

void PairRows::Clear() {
  // Assigning a fresh vector frees the old rows' memory, not only their count.
  own_ = std::vector<tpair>();
  shared_.reset();
  inverted_ = false;
  stamp_ = Stamp();
}

void PairRows::MakeStamp() {
  // FNV-1a over the tokens, row by row.
  std::uint64_t digest = 14695981039346656037ull;
  const auto mix = [&digest](std::uint64_t value) {
    digest ^= value;
    digest *= 1099511628211ull;
  };
  const std::size_t n = size();
  for (std::size_t i = 0; i < n; ++i) {
    // Reading through Tokens makes an inverted shared list hash the way it is shown. Each pair is
    // packed as left value shifted up 32 bits OR right value, so tokens 1 and 2 mix 0x100000002.
    const tpair p = Tokens(i);
    mix(std::uint64_t{p.first.value} << 32 | p.second.value);
  }
  stamp_ = Stamp{n, digest};
}

PairRows::Row PairRows::operator[](std::size_t i) const {
  const tpair p = Tokens(i);
  return Row(Word(p.first), Word(p.second));
}

String PairRows::Word(const token& t) const { return store_->vocab->Decode(t); }

std::optional<std::string> PairRows::Lines(const std::vector<std::size_t>& chosen,
                                           std::size_t maxBytes) const {
  std::string out;
  const std::size_t count = chosen.empty() ? size() : chosen.size();
  for (std::size_t k = 0; k < count; ++k) {
    const tpair p = Tokens(chosen.empty() ? k : chosen[k]);
    store_->vocab->DecodeInto(p.first, out);
    out += '\t';
    store_->vocab->DecodeInto(p.second, out);
    out += '\n';
    // The limit is checked after each row, so building stops at the first row that passes it. With
    // maxBytes 10 and rows "a\tb\n" of 4 bytes each, the third row reaches 12 bytes and none is
    // returned.
    if (out.size() > maxBytes) return std::nullopt;
  }
  return out;
}
