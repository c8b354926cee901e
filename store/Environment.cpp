#include "Environment.h"

#include <unordered_set>

#include "Log.h"
#include "RecordReader.h"

Environment env(250, 250, true);

Environment::Environment(int vocabCapacity, int ternaryCapacity, bool withTree)
    : vocab(std::make_unique<Vocab>(vocabCapacity, withTree)),
      ternary(std::make_unique<Ternary>(ternaryCapacity, vocab.get())) {}

bool Environment::Open(std::istream& is) {
  Empty();
  openFault = String();
  // Each section tells where it was unsound or cut short; a section this
  // file does not reach must not tell of an earlier file.
  vocab->unsoundAt = vocab->truncatedAt = -1;
  ternary->unsoundAt = ternary->truncatedAt = -1;
  if (!vocab->Import(is)) {
    logStream() << "Error opening vocabulary\n";
    openFault = SectionFault(vocab->Name(), "entry", vocab->unsoundAt, vocab->truncatedAt).c_str();
    return false;
  }
  if (!ternary->Import(is)) {
    logStream() << "Error opening ternary base\n";
    openFault =
        SectionFault(ternary->Name(), "tuple", ternary->unsoundAt, ternary->truncatedAt).c_str();
    return false;
  }
  logStream() << "Norek environment opened with " << ternary->count << " tuples\n";
  return true;
}

void Environment::WriteDatabase(std::ostream& os) const {
  os << vocab->Name() << '\n';
  for (int i = 0; i < vocab->count; ++i) vocab->WriteElem(os, vocab->items[i]);
  os << '\n' << ternary->Name() << '\n';
  for (int i = 0; i < ternary->count; ++i) ternary->WriteElem(os, ternary->items[i]);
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

int Environment::RelationCount() const {
  std::unordered_set<std::uint32_t> names;
  for (int i = 0; i < ternary->count; ++i) {
    if (ternary->items[i].rel != token()) names.insert(ternary->items[i].rel.value);
  }
  return static_cast<int>(names.size());
}
