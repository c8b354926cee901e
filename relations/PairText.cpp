#include "PairText.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "Environment.h"
#include "Iter.h"
#include "Parallel.h"
#include "Tempo.h"
#include "Vocab.h"

namespace {

// Text gathered before it goes to the stream.
constexpr std::size_t kTextBlock = std::size_t{1} << 16;
// Pairs of a temporary relation decoded per block: about 4 MB of text for
// words of six characters.
constexpr std::size_t kPairBlock = std::size_t{1} << 18;
// How far ahead of its decoding a word's entry is fetched.
constexpr std::size_t kAhead = 16;

void AppendLine(const Vocab& vocab, const token& left, const token& right, std::string& text) {
  vocab.DecodeInto(left, text);
  text += '\t';
  vocab.DecodeInto(right, text);
  text += '\n';
}

void Prefetch(const Vocab& vocab, const token& t) {
  if (vocab.Holds(t)) __builtin_prefetch(&vocab.items[t.Entry()]);
}

// Any generator, walked through its iterator.
void WriteWalked(const Exec& result, std::ostream& out) {
  const Vocab& vocab = *env.vocab;
  std::string text;
  text.reserve(2 * kTextBlock);
  for (auto it = result.NewIter(); it->Valid(); it->Next()) {
    if (it->left.value == nullToken.value) continue;
    AppendLine(vocab, it->left, it->right, text);
    if (text.size() >= kTextBlock) {
      out.write(text.data(), static_cast<std::streamsize>(text.size()));
      text.clear();
    }
  }
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// A temporary relation, read straight from its list: the pairs an iterator
// would give, sides exchanged when it is inverted.
void WriteTempo(const Tempo& result, std::ostream& out) {
  const Vocab& vocab = *env.vocab;
  const PairList& pairs = result.pairs;
  const bool inverted = result.inverted;
  std::string halves[2];
  for (std::size_t block = 0; block < pairs.Size(); block += kPairBlock) {
    const std::size_t size = std::min(kPairBlock, pairs.Size() - block);
    parallel::ForHalves(size, kPairBlock / 4, [&](std::size_t begin, std::size_t end, int part) {
      std::string& text = halves[part];
      text.clear();
      for (std::size_t i = block + begin; i < block + end; ++i) {
        if (i + kAhead < block + end) {
          Prefetch(vocab, pairs[i + kAhead].first);
          Prefetch(vocab, pairs[i + kAhead].second);
        }
        const tpair& p = pairs[i];
        const token left = inverted ? p.second : p.first;
        const token right = inverted ? p.first : p.second;
        if (left.value == nullToken.value) continue;
        AppendLine(vocab, left, right, text);
      }
    });
    for (const std::string& text : halves) {
      out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
  }
}

}  // namespace

void WritePairLines(const Exec& result, std::ostream& out) {
  if (result.Kind() == kindTemporary) {
    WriteTempo(static_cast<const Tempo&>(result), out);
  } else {
    WriteWalked(result, out);
  }
}
