#include "Ternary.h"

#include <string>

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

bool Ternary::ImportLiteral(std::istream& is, char sep) {
  std::string line;
  while (is.good()) {
    if (!std::getline(is, line)) return true;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    token words[3];
    FieldScanner scanner(line.c_str(), sep);
    scanner.Next();
    for (token& word : words) {
      if (scanner.AtEnd()) break;
      word = vocab->Encode(scanner.Field());
      if (vocab->full) return false;
      scanner.Next();
    }
    Append(tuple{words[0], words[1], words[2]});
    if (full) return false;
  }
  return true;
}

void Ternary::ExportLiteral(std::ostream& os) const {
  for (int i = 0; i < count; ++i) {
    const tuple& t = items[i];
    os << vocab->Decode(t.rel) << '\t' << vocab->Decode(t.left) << '\t' << vocab->Decode(t.right)
       << '\n';
  }
}
