#include "Vocab.h"

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "DBErrorCodes.h"
#include "Log.h"
#include "RecordReader.h"

namespace {

// The packed text "..." that Brief shows for a longer rest.
constexpr token kEllipsis(0x2E2E2E00u);

// Appends the characters packed in `t` up to the first zero byte, as
// Unpack gives them, and answers how many there were.
std::size_t AppendPacked(const token& t, std::string& out) {
  char piece[4];
  std::size_t length = 0;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const char c = static_cast<char>((t.value >> shift) & 0xFFu);
    if (c == '\0') break;
    piece[length++] = c;
  }
  out.append(piece, length);
  return length;
}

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
  const bool sound = r == RecordRead::kComplete &&
                     ((!readElement_.first.IsRef() && readElement_.first != token()) ||
                      IsShortEntry(readElement_)) &&
                     (!readElement_.second.IsRef() || readElement_.second.Entry() < count);
  if (r == RecordRead::kTruncated) truncatedAt = count;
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

token Vocab::EncodePiece(std::uint32_t packed) {
  const token piece(packed);
  if (!piece.IsRef()) return piece;
  if (!tree || !byText_) return Store(tpair{piece, token()}, false);
  RoomOrRefuse();
  return ShortEntryByText(packed, WordIndex::HashLast(packed));
}

void Vocab::RoomOrRefuse() {
  if (!MakeRoom()) {
    full = true;
    throw DBError{DBErrorCode::Capacity};
  }
}

std::size_t Vocab::Split(const char* word, std::size_t length) const {
  const std::size_t n = (length - 1) / 4 + 1;
  if (pieces_.size() < n) {
    pieces_.resize(n);
    hashes_.resize(n);
  }
  for (std::size_t k = 0; k + 1 < n; ++k) {
    const auto* c = reinterpret_cast<const unsigned char*>(word + 4 * k);
    pieces_[k] =
        std::uint32_t{c[0]} << 24 | std::uint32_t{c[1]} << 16 | std::uint32_t{c[2]} << 8 | c[3];
  }
  pieces_[n - 1] = token::Pack(word + 4 * (n - 1));
  hashes_[n - 1] = WordIndex::HashLast(pieces_[n - 1]);
  for (std::size_t k = n - 1; k > 0; --k)
    hashes_[k - 1] = WordIndex::HashOn(pieces_[k - 1], hashes_[k]);
  return n;
}

token Vocab::AppendNew(const tpair& e, std::uint64_t hash) {
  RoomOrRefuse();
  // The index grows first, so that a failed allocation leaves no entry
  // unindexed.
  words_.Reserve(count + 1);
  Append(e);
  words_.Add(hash, count - 1);
  pending_.push_back(count - 1);
  return token::OfEntry(count - 1);
}

token Vocab::ShortEntryByText(std::uint32_t packed, std::uint64_t hash) {
  const int found = words_.Find(items.get(), count, &packed, 1, hash);
  return found >= 0 ? token::OfEntry(found) : AppendNew(tpair{token(packed), token()}, hash);
}

token Vocab::EncodeByText(const char* word, std::size_t length) {
  // Refused when full even for a word held, as the search by content is.
  RoomOrRefuse();
  const std::size_t n = Split(word, length);
  // The longest stored suffix; the entries before it are all new, stored
  // from the tail forwards as the search by content stores them.
  std::size_t k = 0;
  int found = -1;
  for (; k + 1 < n; ++k) {
    found = words_.Find(items.get(), count, pieces_.data() + k, n - k, hashes_[k]);
    if (found >= 0) break;
  }
  token rest;
  if (found >= 0) {
    rest = token::OfEntry(found);
  } else {
    const token last(pieces_[n - 1]);
    rest = last.IsRef() ? ShortEntryByText(last.value, hashes_[n - 1]) : last;
  }
  while (k > 0) {
    --k;
    rest = AppendNew(tpair{token(pieces_[k]), rest}, hashes_[k]);
  }
  return rest;
}

token Vocab::Encode(const char* word) {
  const std::size_t length = std::strlen(word);
  if (length <= 4) return EncodePiece(token::Pack(word));
  if (tree && byText_) return EncodeByText(word, length);
  // The entries are stored from the tail forwards, each pointing at the
  // rest stored before it. Every piece but the last has four characters
  // (none of them NUL), so it packs above every reference.
  const std::size_t last = (length - 1) / 4 * 4;
  const int beforeTail = count;
  token rest = EncodePiece(token::Pack(word + last));
  // Once a piece needs a new entry, every entry before it in the chain is
  // new too: nothing else can refer to an entry just made.
  bool unseen = count > beforeTail;
  for (std::size_t start = last; start >= 4; start -= 4) {
    const int before = count;
    rest = Store(tpair{token(token::Pack(word + start - 4)), rest}, unseen);
    unseen = count > before;
  }
  return rest;
}

void Vocab::Prefetch(const char* word) const {
  const std::size_t length = std::strlen(word);
  if (!tree || length <= 4) return;
  if (byText_) {
    Split(word, length);
    words_.Prefetch(hashes_[0]);
    return;
  }
  // Encode first looks for the entry of the last two pieces.
  const std::size_t last = (length - 1) / 4 * 4;
  const token rest(token::Pack(word + last));
  const token piece(token::Pack(word + last - 4));
  if (rest.IsRef() || piece.IsRef()) return;
  index_.Prefetch(tpair{piece, rest});
}

void Vocab::WarmByText(const char* const* words, std::size_t n) const {
  // First the slot of every whole word, then the entry it names; for a
  // word not stored, the slots of its suffixes, which Encode tries next.
  std::vector<std::uint64_t> whole;
  std::vector<const char*> longWords;
  whole.reserve(n);
  longWords.reserve(n);
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t length = std::strlen(words[k]);
    if (length <= 4) continue;
    Split(words[k], length);
    words_.Prefetch(hashes_[0]);
    whole.push_back(hashes_[0]);
    longWords.push_back(words[k]);
  }
  for (std::size_t k = 0; k < whole.size(); ++k) {
    if (words_.PrefetchEntry(items.get(), count, whole[k])) continue;
    const std::size_t pieces = Split(longWords[k], std::strlen(longWords[k]));
    for (std::size_t i = 1; i + 1 < pieces; ++i) words_.Prefetch(hashes_[i]);
  }
}

void Vocab::Warm(const char* const* words, std::size_t n) const {
  if (!tree || n == 0) return;
  if (byText_) {
    WarmByText(words, n);
    return;
  }
  // One walk per word, from the tail of its chain towards its head, as
  // Encode goes; a walk ends at the first piece not stored yet.
  struct Walk {
    const char* word;
    std::size_t start;  // where the piece before `rest` ends
    token rest;
  };
  std::vector<Walk> walks;
  walks.reserve(n);
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t length = std::strlen(words[k]);
    if (length <= 4) continue;
    const std::size_t last = (length - 1) / 4 * 4;
    const token rest(token::Pack(words[k] + last));
    if (!rest.IsRef()) walks.push_back(Walk{words[k], last, rest});
  }
  auto key = [](const Walk& w) { return tpair{token(token::Pack(w.word + w.start - 4)), w.rest}; };
  while (!walks.empty()) {
    for (const Walk& w : walks) index_.Prefetch(key(w));
    for (const Walk& w : walks) index_.PrefetchEntry(items.get(), count, key(w));
    std::size_t kept = 0;
    for (Walk& w : walks) {
      const int found = index_.Find(items.get(), count, key(w));
      if (found < 0 || w.start < 8) continue;
      w.rest = token::OfEntry(found);
      w.start -= 4;
      walks[kept++] = w;
    }
    walks.resize(kept);
  }
}

void Vocab::WarmDecode(const token* tokens, std::size_t n) const {
  std::vector<token> walks;
  walks.reserve(n);
  for (std::size_t k = 0; k < n; ++k)
    if (Holds(tokens[k])) walks.push_back(tokens[k]);
  while (!walks.empty()) {
    for (const token t : walks) __builtin_prefetch(&items[t.Entry()]);
    std::size_t kept = 0;
    for (const token t : walks) {
      const tpair& e = items[t.Entry()];
      // A piece of fewer than four characters ends the word, as does a
      // link that does not descend.
      if ((e.first.value & 0xFFu) == 0 || !Descends(t, e.second) || !Holds(e.second)) continue;
      walks[kept++] = e.second;
    }
    walks.resize(kept);
  }
}

token Vocab::Store(const tpair& candidate, bool unseen) {
  if (!tree) {
    for (int i = unseen ? -1 : count - 1; i >= 0; --i) {
      if (items[i] == candidate) return token::OfEntry(i);
    }
    Append(candidate);
    return token::OfEntry(count - 1);
  }
  if (!MakeRoom()) {
    full = true;
    throw DBError{DBErrorCode::Capacity};
  }
  if (!unseen) {
    const int found = index_.Find(items.get(), count, candidate);
    if (found >= 0) return token::OfEntry(found);
  }
  Append(candidate);
  index_.AddNew(items.get(), count - 1);
  pending_.push_back(count - 1);
  return token::OfEntry(count - 1);
}

node<token2>* Vocab::Index(token ref) const {
  AddFoid<token2> add(tree.get());
  add.Find(KeyFor(ref), tree->root);
  node<token2>* n = tree->found != nullptr ? tree->found : add.added;
  if (static_cast<int>(nodeOf_.size()) <= ref.Entry()) nodeOf_.resize(ref.Entry() + 1);
  nodeOf_[ref.Entry()] = n;
  if (add.added != nullptr) KeepDepthBounded(*tree, add.added);
  return n;
}

void Vocab::SyncTree() const {
  if (!tree) return;
  if (rebuildPending_) {
    rebuildPending_ = false;
    for (int i = 0; i < rebuiltCount_ && i < count; ++i) Index(token::OfEntry(i));
    Relink();
  }
  for (int i : pending_) {
    if (i < count) Index(token::OfEntry(i));
  }
  pending_.clear();
}

node<token2>* Vocab::NodeOf(const token& t) const {
  if (!tree || !Holds(t) || t.Entry() >= static_cast<int>(nodeOf_.size())) return nullptr;
  node<token2>* n = nodeOf_[t.Entry()];
  // Entries changed behind the tree's back are not indexed until the next
  // rebuild: the node must still hold the same entry.
  if (n == nullptr || !Holds(n->value->tok) || !(items[n->value->tok.Entry()] == items[t.Entry()]))
    return nullptr;
  return n;
}

token2* Vocab::KeyFor(token ref) const {
  while (static_cast<int>(keys_.size()) <= ref.Entry()) {
    keys_.push_back(token2{token::OfEntry(static_cast<int>(keys_.size())), this});
  }
  return &keys_[ref.Entry()];
}

String Vocab::Decode(const token& t) const {
  std::string text;
  DecodeInto(t, text);
  return String(text.c_str());
}

void Vocab::DecodeInto(const token& t, std::string& out) const {
  const std::size_t start = out.size();
  token current = t;
  while (Holds(current)) {
    const tpair& e = items[current.Entry()];
    if (AppendPacked(e.first, out) < 4) return;
    if (!Descends(current, e.second)) {
      out.resize(start);
      return;
    }
    current = e.second;
  }
  if (!current.IsRef()) AppendPacked(current, out);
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

token Vocab::Head(const token& t) const {
  if (!t.IsRef()) return t;
  return Holds(t) ? items[t.Entry()].first : token();
}

token Vocab::Next(const token& t) const {
  const token rest = items[t.Entry()].second;
  return Descends(t, rest) ? rest : token();
}

int Vocab::OrderOfPieces(token x, token y, int depth) const {
  for (int level = depth; level <= kOrderedLevels - 1; ++level) {
    const token hx = Head(x);
    const token hy = Head(y);
    if (hx != hy) return hx.value < hy.value ? -1 : 1;
    const bool endX = !Holds(x);
    const bool endY = !Holds(y);
    if (endX && endY) return 0;
    // A side that has ended compares its last piece again at every level.
    if (!endX) x = Next(x);
    if (!endY) y = Next(y);
  }
  return 0;
}

int Vocab::OrderOfTexts(token x, token y) const {
  // Once both sides are indexed by the tree and agree in kOrderedLevels
  // whole pieces from there, the piece order ties at that point, so the
  // tree's order of those two nodes is the text order.
  node<token2>* nx = nullptr;
  node<token2>* ny = nullptr;
  int agreed = 0;
  for (;;) {
    const token hx = Head(x);
    const token hy = Head(y);
    if (hx != hy) return hx.value < hy.value ? -1 : 1;
    const bool endX = !Holds(x);
    const bool endY = !Holds(y);
    if (endX || endY) return endX == endY ? 0 : endX ? -1 : 1;
    if (nx == nullptr) {
      nx = NodeOf(x);
      ny = nx != nullptr ? NodeOf(y) : nullptr;
      if (ny == nullptr) nx = nullptr;
    }
    if (nx != nullptr && ++agreed == kOrderedLevels) return InOrderCompare(nx, ny);
    x = Next(x);
    y = Next(y);
  }
}

bool Vocab::Less(const token& a, const token& b, int depth) const {
  const int pieces = OrderOfPieces(a, b, depth);
  if (pieces != 0) return pieces < 0;
  return OrderOfTexts(a, b) < 0;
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
  nodeOf_.clear();
  pending_.clear();
  byText_ = words_.Build(items.get(), count);
  const int distinct = byText_ ? count : index_.Build(items.get(), count);
  if (byText_) index_.Clear();
  rebuildPending_ = true;
  rebuiltCount_ = count;
  // The levels of the balanced tree of `distinct` nodes Relink makes.
  int levels = 0;
  while (distinct >> levels != 0) ++levels;
  return levels;
}

int Vocab::BalanceTree() {
  SyncTree();
  Relink();
  return TreeLevels();
}

void Vocab::Relink() const {
  if (!tree || tree->root == nullptr) return;
  ArrFoid<token2> collect(tree->nodes);
  collect.Walk(tree->root, 1, 0);
  tree->root = collect.Balance();
}

int Vocab::TreeLevels() const {
  if (!tree) return 0;
  SyncTree();
  return SortFoid<token2>().Walk(tree->root, 1, 0);
}

bool Vocab::Import(std::istream& is) {
  unsoundAt = -1;
  truncatedAt = -1;
  bool found = false;
  try {
    found = Read(is);
  } catch (const DBError&) {
    BuildTree();
    throw;
  }
  // The ternary section must follow: a file that ends here was cut.
  if (found && unsoundAt < 0 && truncatedAt < 0 && is.peek() == std::istream::traits_type::eof()) {
    truncatedAt = count;
  }
  is.clear();
  const std::string fault = SectionFault(Name(), "entry", unsoundAt, truncatedAt);
  if (!fault.empty()) logStream() << fault << '\n';
  logStream() << "Vocabulary imported with " << count << " tuples\n";
  if (found) RebuildTree();
  return found && unsoundAt < 0 && truncatedAt < 0;
}

bool Vocab::SetCapacity(int n) {
  if (n > kMaxCapacity) {
    logStream() << "Vocabulary capacity " << n << " refused, the limit is " << kMaxCapacity << '\n';
    return false;
  }
  tarr<tpair>::SetCapacity(n);
  return true;
}

void Vocab::DropEntriesFrom(int n) {
  if (n < 0 || n >= count) return;
  count = n;
  full = false;
  NewGeneration();
  if (tree) {
    BuildTree();
    return;
  }
  index_.Build(items.get(), count);
}

void Vocab::Empty() {
  count = 0;
  full = false;
  NewGeneration();
  nodeOf_.clear();
  pending_.clear();
  rebuildPending_ = false;
  index_.Clear();
  words_.Clear();
  byText_ = true;
  if (tree) tree = std::make_unique<Tree<token2>>();
}
