#include "PairText.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "Environment.h"
#include "Iter.h"
#include "Parallel.h"
#include "TemporaryRelation.h"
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

// Writes the characters of the packed value `v` up to its first zero byte
// at `out`, which has room for four (all four are written), and answers
// how many there are.
std::size_t PutPacked(std::uint32_t v, char* out) {
  const std::uint32_t bytes = __builtin_bswap32(v);  // first character first
  std::memcpy(out, &bytes, sizeof bytes);
  if ((v >> 24) == 0) return 0;
  if ((v >> 16 & 0xFFu) == 0) return 1;
  if ((v >> 8 & 0xFFu) == 0) return 2;
  if ((v & 0xFFu) == 0) return 3;
  return 4;
}

// Writes the text Vocab::DecodeInto gives for `t` at `out`, which has room
// for eight characters, when `t` is a packed token or a reference to an
// entry in use whose rest is a packed token (every word of at most eight
// characters), and answers its length; -1 for any other token, whose text
// is left to DecodeInto.
int PutShortWord(const Vocab& vocab, const token& t, char* out) {
  if (!t.IsRef()) return static_cast<int>(PutPacked(t.value, out));
  if (!vocab.Holds(t)) return -1;
  const tpair& entry = vocab.items[t.Entry()];
  const std::size_t head = PutPacked(entry.first.value, out);
  if (head < 4) return static_cast<int>(head);
  if (entry.second.IsRef()) return -1;
  return static_cast<int>(4 + PutPacked(entry.second.value, out + 4));
}

// AppendLine, with words of at most eight characters put together in one
// piece before they are appended.
void AppendShortLine(const Vocab& vocab, const token& left, const token& right, std::string& text) {
  char line[24];  // two words of eight characters, a tab, a line end
  const int l = PutShortWord(vocab, left, line);
  const int r = l < 0 ? -1 : PutShortWord(vocab, right, line + l + 1);
  if (r < 0) {
    AppendLine(vocab, left, right, text);
    return;
  }
  line[l] = '\t';
  line[l + 1 + r] = '\n';
  text.append(line, static_cast<std::size_t>(l + r + 2));
}

void Prefetch(const Vocab& vocab, const token& t) {
  if (vocab.Holds(t)) __builtin_prefetch(&vocab.items[t.Entry()]);
}

// Any generator, walked through its iterator.
void WriteWalked(const BinaryRelation& result, std::ostream& out) {
  const Vocab& vocab = *env.vocab;
  std::string text;
  text.reserve(2 * kTextBlock);
  for (auto it = result.NewIter(); it->Valid(); it->Next()) {
    if (it->left.value == nullToken.value) continue;
    AppendShortLine(vocab, it->left, it->right, text);
    if (text.size() >= kTextBlock) {
      out.write(text.data(), static_cast<std::streamsize>(text.size()));
      text.clear();
    }
  }
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// A temporary relation, read straight from its list: the pairs an iterator
// would give, sides exchanged when it is inverted.
void WriteTemporary(const TemporaryRelation& result, std::ostream& out) {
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
        AppendShortLine(vocab, left, right, text);
      }
    });
    for (const std::string& text : halves) {
      out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
  }
}

}  // namespace

void WritePairLines(const BinaryRelation& result, std::ostream& out) {
  if (result.Kind() == kindTemporary) {
    WriteTemporary(static_cast<const TemporaryRelation&>(result), out);
  } else {
    WriteWalked(result, out);
  }
}
