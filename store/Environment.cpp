/*
 * Holds the program's one store and moves it between streams, files and memory. Open reads the
 * prefix, vocabulary and ternary sections through a BlockInput into fresh arrays. It then swaps
 * them in whole, even when a section fails, and keeps the fault text. WriteDatabase writes the
 * same sections back, with the numbers batched by SectionWriter. Open and Empty raise
 * replacements, which StoreCheckpoint compares so that it refuses to restore across them.
 */
#include "Environment.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <unordered_set>

#include "Log.h"
#include "RecordReader.h"

Environment env(250, 250, true);

// The ternary base is built after the vocabulary because it keeps a pointer into it. The
// capacities remembered here are where Open starts new growable arrays.
Environment::Environment(int vocabCapacity, int ternaryCapacity, bool withTree)
    : vocab(std::make_unique<Vocab>(vocabCapacity, withTree)),
      ternary(std::make_unique<Ternary>(ternaryCapacity, vocab.get())),
      startVocabCapacity_(vocabCapacity),
      startTernaryCapacity_(ternaryCapacity) {}

bool Environment::Open(std::istream& source) {
  logStream() << "Norek environment emptied\n";
  // The sections are read a block at a time (see BlockInput).
  BlockInput input(source);
  // Every section is read from this stream. When input goes out of scope at the return, the unread
  // bytes of its block are sought back into source and its state is passed on.
  std::istream& is = input.Stream();
  // The file is read beside the current store, which stays untouched until
  // the reading is over.
  // Arrays that grew do not carry their size over to the new database;
  // fixed ones keep theirs.
  auto newVocab = std::make_unique<Vocab>(
      vocab->growable ? std::min(startVocabCapacity_, vocab->capacity) : vocab->capacity,
      vocab->tree != nullptr);
  // Bound to newVocab, so its tuples refer to the words read alongside them. For example, a
  // growable ternary base with start 250 and current capacity 1000 begins at 250, while a fixed
  // one at 1000 stays at 1000.
  auto newTernary = std::make_unique<Ternary>(
      ternary->growable ? std::min(startTernaryCapacity_, ternary->capacity) : ternary->capacity,
      newVocab.get());
  // Copied from the current arrays so that growth stays as SetGrowth left it across an Open.
  newVocab->growable = vocab->growable;
  newTernary->growable = ternary->growable;
  newVocab->generation = vocab->generation + 1;
  String fault;
  bool read = false;
  PrefixTable newPrefixes;
  int prefixFault = -1;
  // SectionFollows only peeks, so a file without prefixes goes straight on to the vocabulary. Each
  // later branch runs only when the sections before it were read soundly.
  if (PrefixTable::SectionFollows(is) && !newPrefixes.Read(is, prefixFault)) {
    logStream() << "Error opening prefixes\n";
    // Prefix faults pass no truncation position, so they are always reported as unsound at the
    // entry index Read gave.
    fault = SectionFault(PrefixTable::kSectionName, "entry", prefixFault, -1).c_str();
  } else if (!newVocab->Import(is)) {
    logStream() << "Error opening vocabulary\n";
    fault =
        SectionFault(newVocab->Name(), "entry", newVocab->unsoundAt, newVocab->truncatedAt).c_str();
  } else if (!newTernary->Import(is)) {
    logStream() << "Error opening ternary base\n";
    fault =
        SectionFault(newTernary->Name(), "tuple", newTernary->unsoundAt, newTernary->truncatedAt)
            .c_str();
  } else {
    read = true;
  }
  // Nothing below throws: the new store takes the old one's place whole.
  ternary.swap(newTernary);
  vocab.swap(newVocab);
  prefixes = std::move(newPrefixes);
  // The old ternary base is destroyed before the old vocabulary it points into.
  newTernary.reset();
  newVocab.reset();
  // Empty after success, since SectionFault was never called.
  openFault = fault;
  // Every checkpoint taken before this Open now refuses to restore.
  ++replacements;
  if (read) logStream() << "Norek environment opened with " << ternary->count << " tuples\n";
  return read;
}

namespace {

// Collects the lines of a database section and hands them to the stream a
// block at a time: the numbers are written as Vocab::WriteElem and
// Ternary::WriteElem write them, decimal and separated by one blank, without
// the stream's formatting for every number.
class SectionWriter {
 public:
  // Reserving a block plus one line means that appending a line before the size check never
  // reallocates.
  explicit SectionWriter(std::ostream& os) : os_(os) { block_.reserve(kBlock + kLine); }
  ~SectionWriter() { Flush(); }
  SectionWriter(const SectionWriter&) = delete;
  SectionWriter& operator=(const SectionWriter&) = delete;

  // Formats into a stack buffer first; for example, values 7 and 42 give "7 42\n", five bytes. Up
  // to three numbers fit in kLine.
  void Line(const token* values, int n) {
    char line[kLine];
    char* at = line;
    for (int k = 0; k < n; ++k) {
      if (k > 0) *at++ = ' ';
      at = std::to_chars(at, line + kLine, values[k].value).ptr;
    }
    *at++ = '\n';
    block_.append(line, static_cast<std::size_t>(at - line));
    if (block_.size() >= kBlock) Flush();
  }
  void Flush() {
    os_.write(block_.data(), static_cast<std::streamsize>(block_.size()));
    block_.clear();
  }

 private:
  static constexpr std::size_t kBlock = 1 << 16;
  static constexpr std::size_t kLine = 3 * 11 + 1;  // three 32-bit numbers
  std::ostream& os_;
  std::string block_;
};

}  // namespace

void Environment::WriteDatabase(std::ostream& os) const {
  prefixes.Write(os);
  os << vocab->Name() << '\n';
  {
    // The writer's scope ends before the blank line after the section, so its destructor flushes
    // the numbers ahead of that line.
    SectionWriter section(os);
    for (int i = 0; i < vocab->count; ++i) {
      workMeter::Tick();
      const token entry[2] = {vocab->items[i].first, vocab->items[i].second};
      section.Line(entry, 2);
    }
  }
  os << '\n' << ternary->Name() << '\n';
  {
    SectionWriter section(os);
    for (int i = 0; i < ternary->count; ++i) {
      workMeter::Tick();
      const tuple& t = ternary->items[i];
      const token values[3] = {t.rel, t.left, t.right};
      section.Line(values, 3);
    }
  }
  os << '\n';
}

void Environment::Save(std::ostream& os) const {
  WriteDatabase(os);
  logStream() << "Norek environment saved\n";
}

FileWriteResult Environment::SaveFile(const char* path) const {
  // The log line is written only after WriteFileSafely reports the file in place.
  FileWriteResult r = WriteFileSafely(path, [this](std::ostream& os) { WriteDatabase(os); });
  if (r) logStream() << "Norek environment saved\n";
  return r;
}

FileWriteResult Environment::ExportFile(const char* path) const {
  return WriteFileSafely(path, [this](std::ostream& os) { ternary->ExportLiteral(os); });
}

bool Environment::ImportLiteral(std::istream& is) {
  // Tab is the separator of the literal file.
  const bool imported = ternary->ImportLiteral(is, '\t');
  logStream() << (imported ? "Norek environment imported\n" : "Error importing literal base\n");
  return imported;
}

void Environment::Empty() {
  // Raised as in Open, so that earlier checkpoints refuse Restore.
  ++replacements;
  ternary->count = 0;
  // Cleared so that appends are accepted again.
  ternary->full = false;
  vocab->Empty();
  prefixes.Clear();
  logStream() << "Norek environment emptied\n";
}

void Environment::Dump(std::ostream& os) const {
  os << '\n' << vocab->Name() << " of " << vocab->count << " tuples\n";
  for (int i = 0; i < vocab->count; ++i) {
    os << i << ": ";
    vocab->PrintElem(os, vocab->items[i]);
  }
  os << '\n' << ternary->Name() << " of " << ternary->count << " tuples\n";
  for (int i = 0; i < ternary->count; ++i) {
    os << i << ": ";
    ternary->PrintElem(os, ternary->items[i]);
  }
}

void Environment::SetGrowth(bool on) {
  vocab->growable = on;
  ternary->growable = on;
}

// A negative value leaves both the remembered start and the array as they are.
void Environment::SetCapacities(int vocabCapacity, int ternaryCapacity) {
  if (vocabCapacity >= 0) {
    startVocabCapacity_ = vocabCapacity;
    vocab->SetCapacity(vocabCapacity);
  }
  if (ternaryCapacity >= 0) {
    startTernaryCapacity_ = ternaryCapacity;
    ternary->SetCapacity(ternaryCapacity);
  }
}

int Environment::RelationCount() const {
  std::unordered_set<std::uint32_t> names;
  for (int i = 0; i < ternary->count; ++i) {
    // Tuples whose rel is the default token are skipped, and the set keeps each name once: rels 5,
    // 5, 9 and a default give 2.
    if (ternary->items[i].rel != token()) names.insert(ternary->items[i].rel.value);
  }
  return static_cast<int>(names.size());
}
