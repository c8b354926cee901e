#include "Ternary.h"

#include <memory>
#include <string>
#include <vector>

#include "Log.h"
#include "RecordReader.h"
#include "String.h"

Ternary::Ternary(int capacity, Vocab* vocab) : tarr<tuple>(capacity), vocab(vocab) {}

tuple* Ternary::ReadElem(std::istream& is) {
  std::uint32_t v[3] = {0, 0, 0};
  const RecordRead r = ReadRecord(is, v, 3);
  readElement_ = tuple{token(v[0]), token(v[1]), token(v[2])};
  auto known = [this](token t) { return !t.IsRef() || vocab->Holds(t); };
  const bool sound = r == RecordRead::kComplete && known(readElement_.rel) &&
                     known(readElement_.left) && known(readElement_.right);
  if (r == RecordRead::kTruncated) truncatedAt = count;
  if (r == RecordRead::kAbsent) endSeen_ = true;
  if (r == RecordRead::kBroken || (r == RecordRead::kComplete && !sound)) {
    unsoundAt = count;
    is.setstate(std::ios::failbit);
  }
  return &readElement_;
}

void Ternary::WriteElem(std::ostream& os, const tuple& t) {
  os << t.rel.value << ' ' << t.left.value << ' ' << t.right.value << '\n';
}

void Ternary::PrintElem(std::ostream& os, const tuple& t) {
  os << '\'' << vocab->Decode(t.rel) << "';  '" << vocab->Decode(t.left) << "';  '"
     << vocab->Decode(t.right) << "';\n";
}

bool Ternary::Import(std::istream& is) {
  unsoundAt = -1;
  truncatedAt = -1;
  endSeen_ = false;
  if (!Read(is)) return false;
  // The input may also end right after the section's name.
  if (unsoundAt < 0 && truncatedAt < 0 && !endSeen_) truncatedAt = count;
  // Only white space may follow the last tuple.
  if (unsoundAt < 0 && truncatedAt < 0 && !(is >> std::ws).eof()) unsoundAt = count;
  const std::string fault = SectionFault(Name(), "tuple", unsoundAt, truncatedAt);
  if (!fault.empty()) logStream() << fault << '\n';
  return unsoundAt < 0 && truncatedAt < 0;
}

namespace {

// One line of a literal file, cut in place into its first three fields by
// FieldScanner's rules, each ended by a NUL, so that the words reach
// Encode without a copy. A CR before the line end is dropped. The fields
// point into `text`, so a LiteralLine is never moved or copied.
struct LiteralLine {
  std::string text;
  const char* fields[3] = {};
  int count = 0;

  // Whether the line read holds a NUL character; it is not cut then.
  bool holdsNul = false;

  // Reads and cuts the next line of `is`; false at the end of the input.
  bool Read(std::istream& is, char sep) {
    if (!std::getline(is, text)) return false;
    holdsNul = text.find('\0') != std::string::npos;
    if (holdsNul) return true;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    std::size_t ends[3];
    FieldScanner scanner(text.c_str(), sep);
    scanner.Next();
    for (count = 0; count < 3 && !scanner.AtEnd(); ++count) {
      fields[count] = scanner.start;
      ends[count] = static_cast<std::size_t>(scanner.end - text.c_str());
      scanner.Next();
    }
    for (int i = 0; i < count; ++i) text[ends[i]] = '\0';
    return true;
  }
};

}  // namespace

void Ternary::Overwrite(int i, const tuple& t) {
  if (journal != nullptr) journal->emplace_back(i, items[i]);
  items[i] = t;
  ++edits;
}

bool Ternary::ImportLiteral(std::istream& is, char sep) {
  // Lines are read a batch at a time. Before a batch is stored, what its
  // words will look up in the vocabulary is brought into the cache for all
  // of them side by side (Vocab::Warm): with a large vocabulary those
  // lookups are cache misses, and this lets them overlap. The lines are
  // then stored in their order, exactly as one at a time. A batch is kept
  // small enough that its warmed lines are still in the cache when stored.
  constexpr int kBatch = 64;
  nulLine = 0;
  const auto lines = std::make_unique<LiteralLine[]>(kBatch);
  std::vector<const char*> words;
  words.reserve(3 * kBatch);
  long number = 0;
  bool more = true;
  while (more) {
    int read = 0;
    while (read < kBatch && (more = lines[read].Read(is, sep))) {
      if (lines[read++].holdsNul) break;  // the batch stops there
    }
    words.clear();
    for (int k = 0; k < read; ++k) {
      if (!lines[k].holdsNul)
        words.insert(words.end(), lines[k].fields, lines[k].fields + lines[k].count);
    }
    vocab->Warm(words.data(), words.size());
    for (int k = 0; k < read; ++k) {
      const LiteralLine& line = lines[k];
      ++number;
      if (line.holdsNul) {
        nulLine = number;
        logStream() << "Literal line " << number << " holds a NUL character\n";
        return false;
      }
      workMeter::Tick();
      token tokens[3];
      for (int i = 0; i < line.count; ++i) {
        tokens[i] = vocab->Encode(line.fields[i]);
        if (vocab->full) return false;
      }
      Append(tuple{tokens[0], tokens[1], tokens[2]});
      if (full) return false;
    }
  }
  return true;
}

void Ternary::ExportLiteral(std::ostream& os) const {
  for (int i = 0; i < count; ++i) {
    workMeter::Tick();
    const tuple& t = items[i];
    os << vocab->Decode(t.rel) << '\t' << vocab->Decode(t.left) << '\t' << vocab->Decode(t.right)
       << '\n';
  }
}
