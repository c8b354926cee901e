#include "PairRows.h"

#include "Environment.h"
#include "Exec.h"
#include "Iter.h"
#include "Vocab.h"

void PairRows::Load(const Exec& walked) {
  pairs_.clear();
  if (!walked.IsGenerator()) return;
  for (auto it = walked.NewIter(); it->Valid(); it->Next())
    if (it->left != nullToken) pairs_.push_back(tpair{it->left, it->right});
}

PairRows::Row PairRows::operator[](std::size_t i) const {
  return Row(env.vocab->Decode(pairs_[i].first), env.vocab->Decode(pairs_[i].second));
}

std::optional<std::string> PairRows::Lines(const std::vector<std::size_t>& chosen,
                                           std::size_t maxBytes) const {
  std::string out;
  const std::size_t count = chosen.empty() ? pairs_.size() : chosen.size();
  for (std::size_t k = 0; k < count; ++k) {
    const tpair& p = pairs_[chosen.empty() ? k : chosen[k]];
    env.vocab->DecodeInto(p.first, out);
    out += '\t';
    env.vocab->DecodeInto(p.second, out);
    out += '\n';
    if (out.size() > maxBytes) return std::nullopt;
  }
  return out;
}
