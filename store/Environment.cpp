#include "Environment.h"

#include <algorithm>
#include <unordered_set>

#include "Log.h"
#include "RecordReader.h"

Environment env(250, 250, true);

Environment::Environment(int vocabCapacity, int ternaryCapacity, bool withTree)
    : vocab(std::make_unique<Vocab>(vocabCapacity, withTree)),
      ternary(std::make_unique<Ternary>(ternaryCapacity, vocab.get())),
      startVocabCapacity_(vocabCapacity),
      startTernaryCapacity_(ternaryCapacity) {}

bool Environment::Open(std::istream& is) {
  logStream() << "Norek environment emptied\n";
  // The file is read beside the current store, which stays untouched until
  // the reading is over.
  // Arrays that grew do not carry their size over to the new database;
  // fixed ones keep theirs.
  auto newVocab = std::make_unique<Vocab>(
      vocab->growable ? std::min(startVocabCapacity_, vocab->capacity) : vocab->capacity,
      vocab->tree != nullptr);
  auto newTernary = std::make_unique<Ternary>(
      ternary->growable ? std::min(startTernaryCapacity_, ternary->capacity) : ternary->capacity,
      newVocab.get());
  newVocab->growable = vocab->growable;
  newTernary->growable = ternary->growable;
  newVocab->generation = vocab->generation + 1;
  String fault;
  bool read = false;
  if (!newVocab->Import(is)) {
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
  newTernary.reset();
  newVocab.reset();
  openFault = fault;
  ++replacements;
  if (read) logStream() << "Norek environment opened with " << ternary->count << " tuples\n";
  return read;
}

void Environment::WriteDatabase(std::ostream& os) const {
  os << vocab->Name() << '\n';
  for (int i = 0; i < vocab->count; ++i) {
    workMeter::Tick();
    vocab->WriteElem(os, vocab->items[i]);
  }
  os << '\n' << ternary->Name() << '\n';
  for (int i = 0; i < ternary->count; ++i) {
    workMeter::Tick();
    ternary->WriteElem(os, ternary->items[i]);
  }
  os << '\n';
}

void Environment::Save(std::ostream& os) const {
  WriteDatabase(os);
  logStream() << "Norek environment saved\n";
}

FileWriteResult Environment::SaveFile(const char* path) const {
  FileWriteResult r = WriteFileSafely(path, [this](std::ostream& os) { WriteDatabase(os); });
  if (r) logStream() << "Norek environment saved\n";
  return r;
}

FileWriteResult Environment::ExportFile(const char* path) const {
  return WriteFileSafely(path, [this](std::ostream& os) { ternary->ExportLiteral(os); });
}

bool Environment::ImportLiteral(std::istream& is) {
  const bool imported = ternary->ImportLiteral(is, '\t');
  logStream() << (imported ? "Norek environment imported\n" : "Error importing literal base\n");
  return imported;
}

void Environment::Empty() {
  ++replacements;
  ternary->count = 0;
  ternary->full = false;
  vocab->Empty();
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
    if (ternary->items[i].rel != token()) names.insert(ternary->items[i].rel.value);
  }
  return static_cast<int>(names.size());
}
