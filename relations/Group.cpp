#include "Group.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "Environment.h"
#include "Log.h"
#include "StoredIterator.h"

// Packed "_G", constant-initialised like nullToken.
const token groupMark(std::uint32_t{0x5F470000u});

int groupCounter = 0;

namespace {

// The two leading characters "_G" in the top bytes of a packed token.
constexpr std::uint32_t kGroupPrefix = 0x5F47u;

}  // namespace

// Reads the word's first four characters from the token or from its first
// vocabulary entry instead of decoding the whole word; a word starting with
// "_G" is then decoded to confirm that Decode gives its text (a damaged
// chain decodes to nothing).
bool IsGroupToken(const token& t) {
  const Vocab& vocab = *env.vocab;
  const std::uint32_t head = !t.IsRef()       ? t.value
                             : vocab.Holds(t) ? vocab.At(t.Entry()).first.value
                                              : 0;
  if ((head >> 16) != kGroupPrefix) return false;
  return String(vocab.Decode(t), 2) == "_G";
}

namespace {

constexpr long kMaxSkipped = INT_MAX / 2;

// The number n of a text "_G<n>" written exactly as NewGroupToken writes it,
// or -1 for any other text. Numbers from kMaxSkipped on are left alone: the
// counter could not reach them, and skipping them would let it overflow.
int GroupNumberOf(const String& text) {
  const char* digits = static_cast<const char*>(text) + 2;
  if (*digits < '0' || *digits > '9') return -1;
  errno = 0;
  char* end = nullptr;
  long n = std::strtol(digits, &end, 10);
  if (*end != '\0' || errno != 0 || n >= kMaxSkipped) return -1;
  if (!(String(static_cast<int>(n)) == digits)) return -1;
  return static_cast<int>(n);
}

// Raises groupCounter above every group number that tuples `from` to the
// end of the ternary base use, so that names stored by an earlier run (or
// typed by the user) are not handed out again.
void SkipStoredGroupNumbers(int from) {
  const Ternary& base = *env.ternary;
  for (int i = from; i < base.count; ++i) {
    const tuple& t = base.items[i];
    for (const token* part : {&t.rel, &t.left, &t.right}) {
      if (*part == token() || !IsGroupToken(*part)) continue;
      int n = GroupNumberOf(env.vocab->Decode(*part));
      if (n >= groupCounter) groupCounter = n + 1;
    }
  }
}

// What the base looked like when NewGroupToken last looked at it inside a
// batch: while the same arrays hold at least as many tuples, only the tuples
// appended since need a look.
struct ScannedBase {
  int batches = 0;  // live GroupNamingBatch objects
  bool valid = false;
  const tuple* items = nullptr;
  int count = 0;
  const Vocab* vocab = nullptr;
  unsigned generation = 0;

  bool Covers() const {
    return valid && items == env.ternary->items.get() && count <= env.ternary->count &&
           vocab == env.vocab.get() && generation == env.vocab->generation;
  }
  void Remember() {
    valid = true;
    items = env.ternary->items.get();
    count = env.ternary->count;
    vocab = env.vocab.get();
    generation = env.vocab->generation;
  }
};

ScannedBase scanned;

}  // namespace

GroupNamingBatch::GroupNamingBatch() { ++scanned.batches; }

GroupNamingBatch::~GroupNamingBatch() {
  if (--scanned.batches == 0) scanned.valid = false;
}

token NewGroupToken() {
  if (scanned.batches == 0) {
    SkipStoredGroupNumbers(0);
  } else {
    SkipStoredGroupNumbers(scanned.Covers() ? scanned.count : 0);
    scanned.Remember();
  }
  String text = String("_G") + String(groupCounter);
  ++groupCounter;
  return env.vocab->Encode(text);
}

void Group::InsertFront(const token& member) {
  Detach();
  Iter front(*this);
  front.InsertBefore(member);
}

const Group* Groups::Find(const token& t) const {
  for (Iter it(*this); !it.AtEnd(); it.Next()) {
    if (it.Get().name == t) return &it.Get();
  }
  return nullptr;
}

MemberCursor::MemberCursor(const List<token>& members) {
  for (List<token>::Iter it(members); !it.AtEnd(); it.Next()) members_.push_back(it.Get());
}

const Group* GroupFinder::Find(const token& t) {
  if (!firstLookupDone_) {
    firstLookupDone_ = true;
    return groups_.Find(t);
  }
  if (index_.empty()) {
    for (Groups::Iter it(groups_); !it.AtEnd(); it.Next())
      index_.emplace(it.Get().name.value, &it.Get());
  }
  const auto found = index_.find(t.value);
  return found == index_.end() ? nullptr : found->second;
}

MemberCursor GroupFinder::Members(const token& g, bool* found) {
  if (found != nullptr) *found = false;
  if (!IsGroupToken(g)) return MemberCursor();
  const Group* group = Find(g);
  if (group == nullptr) {
    logStream() << "Referenced group item " << env.vocab->Decode(g) << " not found in operand\n";
    return MemberCursor();
  }
  if (found != nullptr) *found = true;
  return MemberCursor(*group);
}

std::vector<token> StoredGroupFinder::Members(const token& g) {
  const Ternary& base = *env.ternary;
  if (!firstLookupDone_) {
    firstLookupDone_ = true;
    std::vector<token> members;
    for (StoredGroupIterator member(g); member.Valid(); member.Next())
      members.push_back(member.right);
    return members;
  }
  if (!indexed_) {
    indexed_ = true;
    for (int i = 0; i < base.count; ++i) {
      if (base.items[i].rel == groupMark) {
        index_[base.items[i].left.value].push_back(base.items[i].right);
      }
    }
  }
  const auto found = index_.find(g.value);
  return found == index_.end() ? std::vector<token>() : found->second;
}

MemberCursor FindGroupIn(const Groups& groups, const token& g, bool* found) {
  return GroupFinder(groups).Members(g, found);
}
