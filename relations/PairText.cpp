#include "PairText.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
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

// Lines of text gathered in one block. A short line is put together in
// place at the block's end, with room for kRoom characters made once for
// it, instead of appended a piece at a time.
class LineText {
 public:
  // Room for a short line: two words of eight characters, a tab and a line
  // end, written four characters at a time.
  static constexpr std::size_t kRoom = 24;

  void Clear() { size_ = 0; }
  const char* Data() const { return data_.get(); }
  std::size_t Size() const { return size_; }
  // Where the next kRoom characters may be written.
  char* Room() {
    if (size_ + kRoom > capacity_) Grow(size_ + kRoom);
    return data_.get() + size_;
  }
  // Keeps the first `n` characters written at Room().
  void Keep(std::size_t n) { size_ += n; }
  void Append(const std::string& text) {
    if (size_ + text.size() > capacity_) Grow(size_ + text.size());
    std::memcpy(data_.get() + size_, text.data(), text.size());
    size_ += text.size();
  }
  // A line with a long word is decoded here first.
  std::string& Scratch() { return scratch_; }

 private:
  void Grow(std::size_t least) {
    const std::size_t capacity = std::max({least, 2 * capacity_, kTextBlock});
    std::unique_ptr<char[]> larger(new char[capacity]);
    if (size_ > 0) std::memcpy(larger.get(), data_.get(), size_);
    data_ = std::move(larger);
    capacity_ = capacity;
  }

  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  std::string scratch_;
};

// AppendLine, with words of at most eight characters put together in one
// piece in place.
void AppendShortLine(const Vocab& vocab, const token& left, const token& right, LineText& text) {
  char* const line = text.Room();
  const int l = PutShortWord(vocab, left, line);
  const int r = l < 0 ? -1 : PutShortWord(vocab, right, line + l + 1);
  if (r < 0) {
    std::string& scratch = text.Scratch();
    scratch.clear();
    AppendLine(vocab, left, right, scratch);
    text.Append(scratch);
    return;
  }
  line[l] = '\t';
  line[l + 1 + r] = '\n';
  text.Keep(static_cast<std::size_t>(l + r + 2));
}

void Prefetch(const Vocab& vocab, const token& t) {
  if (vocab.Holds(t)) __builtin_prefetch(&vocab.items[t.Entry()]);
}

// Any generator, walked through its iterator.
void WriteWalked(const BinaryRelation& result, std::ostream& out) {
  const Vocab& vocab = *env.vocab;
  LineText text;
  for (auto it = result.NewIter(); it->Valid(); it->Next()) {
    if (it->left.value == nullToken.value) continue;
    AppendShortLine(vocab, it->left, it->right, text);
    if (text.Size() >= kTextBlock) {
      out.write(text.Data(), static_cast<std::streamsize>(text.Size()));
      text.Clear();
    }
  }
  out.write(text.Data(), static_cast<std::streamsize>(text.Size()));
}

// A temporary relation, read straight from its list: the pairs an iterator
// would give, sides exchanged when it is inverted.
void WriteTemporary(const TemporaryRelation& result, std::ostream& out) {
  const Vocab& vocab = *env.vocab;
  const PairList& pairs = result.pairs;
  const bool inverted = result.inverted;
  LineText halves[2];
  for (std::size_t block = 0; block < pairs.Size(); block += kPairBlock) {
    const std::size_t size = std::min(kPairBlock, pairs.Size() - block);
    parallel::ForHalves(size, kPairBlock / 4, [&](std::size_t begin, std::size_t end, int part) {
      LineText& text = halves[part];
      text.Clear();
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
    for (const LineText& text : halves) {
      out.write(text.Data(), static_cast<std::streamsize>(text.Size()));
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
