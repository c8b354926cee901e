/*
 * Keeps the prefixes in a vector in the order they were added and searches it linearly. Add is the
 * single gate that checks names and IRIs and refuses duplicates, and Read passes every parsed line
 * through it. Write emits "name: <iri>" lines that Read parses back, and SectionFollows decides
 * beforehand whether the section is there.
 */
#include "PrefixTable.h"

namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// Bytes up to 0x20 and angle brackets are refused because Write puts the IRI between '<' and '>'
// on one line.
bool IsSoundIri(std::string_view iri) {
  if (iri.empty()) return false;
  for (const char c : iri)
    if (static_cast<unsigned char>(c) <= 0x20 || c == '<' || c == '>') return false;
  return true;
}

}  // namespace

bool PrefixTable::IsPrefixName(std::string_view name) {
  // The empty name is accepted, so a line such as ": <iri>" declares a prefix without a name.
  if (name.empty()) return true;
  if (!IsAsciiLetter(name[0]) || name.back() == '.') return false;
  for (const char c : name)
    if (!(IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_' || c == '-' || c == '.')) return false;
  return true;
}

const PrefixTable::Prefix* PrefixTable::Named(std::string_view name) const {
  for (const Prefix& p : prefixes_)
    if (p.name == name) return &p;
  return nullptr;
}

const PrefixTable::Prefix* PrefixTable::WithIri(std::string_view iri) const {
  for (const Prefix& p : prefixes_)
    if (p.iri == iri) return &p;
  return nullptr;
}

const PrefixTable::Prefix* PrefixTable::Covering(std::string_view iri) const {
  const Prefix* best = nullptr;
  for (const Prefix& p : prefixes_) {
    if (iri.size() >= p.iri.size() && iri.compare(0, p.iri.size(), p.iri) == 0 &&
        (best == nullptr || p.iri.size() > best->iri.size()))
      best = &p;
  }
  return best;
}

bool PrefixTable::Add(std::string name, std::string iri) {
  // All checks run before the push, so a refused prefix leaves the table as it was.
  if (!IsPrefixName(name) || !IsSoundIri(iri) || Named(name) != nullptr || WithIri(iri) != nullptr)
    return false;
  prefixes_.push_back(Prefix{std::move(name), std::move(iri)});
  return true;
}

void PrefixTable::KeepFirst(std::size_t n) {
  // A larger n changes nothing.
  if (n < prefixes_.size()) prefixes_.resize(n);
}

void PrefixTable::Write(std::ostream& os) const {
  if (prefixes_.empty()) return;
  os << kSectionName << '\n';
  for (const Prefix& p : prefixes_) os << p.name << ": <" << p.iri << ">\n";
  os << '\n';
}

bool PrefixTable::SectionFollows(std::istream& is) {
  std::streambuf* buf = is.rdbuf();
  if (buf == nullptr || !is.good()) return false;
  // The section's name is followed by a line end; the vocabulary's name is
  // the only other thing a database file begins with.
  const std::string_view name = kSectionName;
  std::string head;
  // Takes one byte more than the name, so "Prefixes\n" or "Prefixes\r" matches, but "Prefixes2" or
  // a shorter input does not.
  for (std::size_t k = 0; k <= name.size(); ++k) {
    const int c = buf->sbumpc();
    if (c == std::istream::traits_type::eof()) break;
    head += static_cast<char>(c);
  }
  // Every byte taken is put back, leaving the stream where the next section's reader expects it.
  for (std::size_t k = head.size(); k > 0; --k) buf->sungetc();
  return head.size() == name.size() + 1 && head.compare(0, name.size(), name) == 0 &&
         (head.back() == '\n' || head.back() == '\r');
}

bool PrefixTable::Read(std::istream& is, int& faultAt) {
  prefixes_.clear();
  faultAt = -1;
  std::string line;
  std::getline(is, line);  // the section's name
  for (;;) {
    // The index of the entry about to be read, reported as faultAt.
    const int at = static_cast<int>(prefixes_.size());
    // Input that ends before the empty line closing the section is a fault at the next entry.
    if (!std::getline(is, line)) {
      faultAt = at;
      return false;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) return true;
    const std::size_t colon = line.find(':');
    // colon + 4 leaves room for " <" and the closing '>'. For "ex: <u>", colon is 2 and the IRI is
    // substr(5, 1) = "u". An empty IRI passes this shape test, but Add refuses it.
    const bool shaped = colon != std::string::npos && line.size() >= colon + 4 &&
                        line.compare(colon + 1, 2, " <") == 0 && line.back() == '>';
    if (!shaped || !Add(line.substr(0, colon), line.substr(colon + 3, line.size() - colon - 4))) {
      faultAt = at;
      return false;
    }
  }
}
