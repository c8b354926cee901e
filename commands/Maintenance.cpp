#include "Maintenance.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <map>
#include <new>
#include <set>
#include <vector>

#include "Environment.h"
#include "Group.h"
#include "Log.h"
#include "MacroCommands.h"
#include "Progress.h"
#include "StoreCheckpoint.h"

namespace {

// The number of a group word: the characters after "_G" under the atoi
// rules (white space, a sign, digits; 0 without digits), except that values
// beyond the range of an int do not overflow but stay apart up to 18
// digits. Only called for group words, which have at least two characters.
long long GroupNumber(const token& groupWord) {
  String word = env.vocab->Decode(groupWord);
  const char* p = static_cast<const char*>(word) + 2;
  while (std::isspace(static_cast<unsigned char>(*p))) ++p;
  bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  long long value = 0;
  for (int digits = 0; *p >= '0' && *p <= '9' && digits < 18; ++p, ++digits) {
    value = value * 10 + (*p - '0');
  }
  return negative ? -value : value;
}

}  // namespace

int EliminateUnusedGroups() {
  Ternary& base = *env.ternary;
  // Flag per group number: set while no tuple outside the groups names it.
  std::map<long long, bool> unused;
  std::vector<bool> groupRel(base.count);
  for (int i = 0; i < base.count; ++i) {
    workMeter::Tick();
    const tuple& t = base.items[i];
    groupRel[i] = IsGroupToken(t.rel);
    if (groupRel[i] && IsGroupToken(t.left)) unused[GroupNumber(t.left)] = true;
  }
  for (int i = 0; i < base.count; ++i) {
    if (groupRel[i]) continue;
    for (const token& side : {base.items[i].left, base.items[i].right}) {
      if (!IsGroupToken(side)) continue;
      auto flag = unused.find(GroupNumber(side));
      if (flag != unused.end()) flag->second = false;
    }
  }
  for (int i = 0; i < base.count; ++i) {
    tuple& t = base.items[i];
    if (groupRel[i] && IsGroupToken(t.left) && unused.at(GroupNumber(t.left)))
      base.Overwrite(i, tuple{});
  }
  int eliminated = 0;
  for (const auto& entry : unused) eliminated += entry.second ? 1 : 0;
  logStream() << "Unused ternary groups eliminated: " << eliminated << '\n';
  return eliminated;
}

int MarkDuplicates(Ternary& ternary) {
  std::map<std::uint32_t, bool> isGroupName;
  std::set<std::array<std::uint32_t, 3>> seen;
  int marked = 0;
  for (int i = 0; i < ternary.count; ++i) {
    workMeter::Tick();
    const tuple& t = ternary.items[i];
    if (t.rel.value == 0) continue;
    auto known = isGroupName.find(t.rel.value);
    if (known == isGroupName.end())
      known = isGroupName.emplace(t.rel.value, IsGroupToken(t.rel)).first;
    if (known->second) continue;
    if (!seen.insert({t.rel.value, t.left.value, t.right.value}).second) {
      ternary.Overwrite(i, tuple{});
      ++marked;
    }
  }
  return marked;
}

namespace {

// Runs the maintenance command `what` under a progress report of `doing`.
// Memory running out and Cancel put back what the checkpoint can (see
// StoreCheckpoint) and answer ReportMemory or ReportCancelled.
template <class Work>
Outcome Maintain(const char* what, const char* doing, Work work) {
  StoreCheckpoint checkpoint;
  try {
    ProgressScope progress(doing);
    return work();
  } catch (const std::bad_alloc&) {
    checkpoint.Restore();
    return ReportMemory(what);
  } catch (const WorkCancelled&) {
    checkpoint.Restore();
    return ReportCancelled(what);
  }
}

Outcome Purge() {
  const int vocabBefore = env.vocab->count;
  const int ternaryBefore = env.ternary->count;
  EliminateUnusedGroups();
  // Compaction moves tuples and entries in place (and does not tick): from
  // here on a checkpoint cannot put the store back.
  ++env.replacements;
  Degas(*env.ternary);
  CompressVocab(*env.vocab, *env.ternary);
  const int vocabAfter = env.vocab->count;
  const int ternaryAfter = env.ternary->count;
  logStream() << "Vocabulary and ternary base purged, sizes now " << vocabAfter << " and "
              << ternaryAfter << '\n';
  return {Outcome::Kind::Ok,
          "The vocabulary and ternary database have been purged.\nVocabulary size before: " +
              String(vocabBefore) + ", after " + String(vocabAfter) +
              "\nTernary base size before: " + String(ternaryBefore) + ", after " +
              String(ternaryAfter)};
}

Outcome Balance() {
  Vocab& vocab = *env.vocab;
  if (!vocab.tree) return {};
  const int before = vocab.TreeLevels();
  const int after = vocab.BalanceTree();
  int minimum = 0;
  for (int n = vocab.tree->nodes; n > 0; n /= 2) ++minimum;
  logStream() << "Vocabulary search tree balanced, now " << after << " levels\n";
  return {Outcome::Kind::Ok, "The vocabulary search tree has been balanced.\nLevels before " +
                                 String(before) + ", after " + String(after) +
                                 " (theoretical minimum " + String(minimum) + ")."};
}

Outcome PurgeDuplicates() {
  String text = "Ternary base has marked " + String(MarkDuplicates(*env.ternary)) +
                " duplicate tuples for deletion.";
  logStream() << text << '\n';
  return {Outcome::Kind::Ok, text};
}

}  // namespace

Outcome PurgeCommand() { return Maintain("Purge", "Purging the store", Purge); }

Outcome BalanceCommand() { return Maintain("Balance", "Balancing the vocabulary", Balance); }

Outcome PurgeDuplicatesCommand() {
  return Maintain("Purge duplicates", "Marking duplicate tuples", PurgeDuplicates);
}
