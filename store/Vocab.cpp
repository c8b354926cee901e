#include "Vocab.h"

#include <cstring>
#include <stdexcept>
#include <vector>

#include "DBErrorCodes.h"
#include "Log.h"
#include "RecordReader.h"

namespace {

// Longest text Decode gives: the last four characters must start below 997.
constexpr int kDecodeLimit = 997;
constexpr int kDecodeBuffer = 1001;
// The packed text "..." that Brief shows for a longer rest.
constexpr token kEllipsis(0x2E2E2E00u);

int CheckedCapacity(int capacity) {
  if (capacity < 0 || capacity > Vocab::kMaxCapacity) {
    throw std::length_error("vocabulary capacity out of range");
  }
  return capacity;
}

}  // namespace

Vocab::Vocab(int capacity, bool withTree) : tarr<tpair>(CheckedCapacity(capacity)) {
  if (withTree) tree = std::make_unique<Tree<token2>>();
}

Vocab::~Vocab() = default;

tpair* Vocab::ReadElem(std::istream& is) {
  std::uint32_t v[2] = {0, 0};
  const RecordRead r = ReadRecord(is, v, 2);
  readElement_ = tpair{token(v[0]), token(v[1])};
  // The entry gets index `count`: its rest must lie below it.
  const bool sound = r == RecordRead::kComplete && !readElement_.first.IsRef() &&
                     readElement_.first != token() &&
                     (!readElement_.second.IsRef() || readElement_.second.Entry() < count);
  if (r == RecordRead::kBroken || (r == RecordRead::kComplete && !sound)) {
    unsoundAt = count;
    is.setstate(std::ios::failbit);
  }
  return &readElement_;
}

void Vocab::WriteElem(std::ostream& os, const tpair& e) {
  os << e.first.value << ' ' << e.second.value << '\n';
}

void Vocab::PrintElem(std::ostream& os, const tpair& e) {
  os << e.first << ";  " << e.second << '\n';
}

token Vocab::Encode(const char* word) {
  const token head(word);
  const std::size_t length = std::strlen(word);
  if (length <= 4) return head;
  // Pack every four-character piece first, so that an unpackable piece
  // stops the word before anything is stored; then store the entries from
  // the tail forwards, each pointing at the rest stored before it.
  std::vector<token> pieces;
  pieces.reserve(length / 4 + 1);
  pieces.push_back(head);
  for (std::size_t start = 4; start < length; start += 4) pieces.emplace_back(word + start);
  token rest = pieces.back();
  for (std::size_t i = pieces.size() - 1; i-- > 0;) rest = Store(tpair{pieces[i], rest});
  return rest;
}

token Vocab::Store(const tpair& candidate) {
  if (!tree) {
    for (int i = count - 1; i >= 0; --i) {
      if (items[i] == candidate) return token::OfEntry(i);
    }
    Append(candidate);
    return token::OfEntry(count - 1);
  }
  Append(candidate);
  const token ref = token::OfEntry(count - 1);
  AddFoid<token2>(tree.get()).Find(KeyFor(ref), tree->root);
  if (tree->found == nullptr) return ref;
  --count;
  items[count] = tpair{};
  return tree->found->value->tok;
}

token2* Vocab::KeyFor(token ref) {
  while (static_cast<int>(keys_.size()) <= ref.Entry()) {
    keys_.push_back(token2{token::OfEntry(static_cast<int>(keys_.size())), this});
  }
  return &keys_[ref.Entry()];
}

String Vocab::Decode(const token& t) const {
  char text[kDecodeBuffer];
  text[0] = '\0';
  int position = 0;
  token current = t;
  for (;;) {
    if (position >= kDecodeLimit) return String();
    if (!current.IsRef()) {
      current.Unpack(text + position);
      return String(text);
    }
    const tpair* e = EntryOf(current);
    if (e == nullptr) {
      text[position] = '\0';
      return String(text);
    }
    e->first.Unpack(text + position);
    position += 4;
    current = e->second;
  }
}

String Vocab::Brief(const token& t) const {
  char text[9];
  if (!t.IsRef()) {
    t.Unpack(text);
    return String(text);
  }
  const tpair* e = EntryOf(t);
  if (e == nullptr) return String();
  e->first.Unpack(text);
  (e->second.IsRef() ? kEllipsis : e->second).Unpack(text + 4);
  return String(text);
}

bool Vocab::Equal(const token& a, const token& b) const {
  if (a.IsRef() != b.IsRef()) return false;
  if (!a.IsRef()) return a == b;
  const tpair* ea = EntryOf(a);
  const tpair* eb = EntryOf(b);
  if (ea == nullptr || eb == nullptr) return a == b;
  return *ea == *eb;
}

bool Vocab::Less(const token& a, const token& b, int depth) const {
  // A side's four characters at this level, and what it continues with: a
  // reference moves on along its chain, a packed token has ended and goes
  // on as the empty word (so a word orders before its extensions).
  auto head = [this](token t) {
    if (!t.IsRef()) return t;
    const tpair* e = EntryOf(t);
    return e ? e->first : token();
  };
  auto rest = [this](token t) {
    if (!t.IsRef()) return token();
    const tpair* e = EntryOf(t);
    return e ? e->second : token();
  };
  token x = a;
  token y = b;
  // A chain of entries in use is at most `count` long unless it loops, so
  // every other comparison ends before this depth.
  for (int level = depth; level <= count + 1; ++level) {
    if (!x.IsRef() && !y.IsRef()) return x.value < y.value;
    const token hx = head(x);
    const token hy = head(y);
    if (hx != hy) return hx.value < hy.value;
    x = rest(x);
    y = rest(y);
  }
  return false;
}

int Vocab::RebuildTree() {
  if (!tree) return 0;
  const int levels = BuildTree();
  logStream() << "Tree balanced, now with " << levels << " levels\n";
  return levels;
}

int Vocab::BuildTree() {
  if (!tree) return 0;
  tree = std::make_unique<Tree<token2>>();
  for (int i = 0; i < count; ++i) {
    AddFoid<token2>(tree.get()).Find(KeyFor(token::OfEntry(i)), tree->root);
  }
  return BalanceTree();
}

int Vocab::BalanceTree() {
  if (!tree || tree->root == nullptr) return 0;
  ArrFoid<token2> collect(tree->nodes);
  collect.Walk(tree->root, 1, 0);
  tree->root = collect.Balance();
  return TreeLevels();
}

int Vocab::TreeLevels() const {
  if (!tree) return 0;
  return SortFoid<token2>().Walk(tree->root, 1, 0);
}

bool Vocab::Import(std::istream& is) {
  unsoundAt = -1;
  bool found = false;
  try {
    found = Read(is);
  } catch (const DBError&) {
    BuildTree();
    throw;
  }
  if (unsoundAt >= 0)
    logStream() << "Database file unsound at Vocabulary entry " << unsoundAt << '\n';
  logStream() << "Vocabulary imported with " << count << " tuples\n";
  if (found) RebuildTree();
  return found && unsoundAt < 0;
}

bool Vocab::SetCapacity(int n) {
  if (n > kMaxCapacity) {
    logStream() << "Vocabulary capacity " << n << " refused, the limit is " << kMaxCapacity << '\n';
    return false;
  }
  tarr<tpair>::SetCapacity(n);
  return true;
}

void Vocab::Empty() {
  count = 0;
  full = false;
  NewGeneration();
  if (tree) tree = std::make_unique<Tree<token2>>();
}
