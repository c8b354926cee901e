// PrefixTable: the IRI prefixes a database keeps with its words, so that a
// word such as `foaf:name` stands for the IRI the prefix `foaf` begins
// (the exchange formats expand and shorten words with it).
//
// Invariants: names are distinct and each is a prefix name (IsPrefixName);
// IRIs are distinct, non-empty and hold no white space, '<' or '>'. The
// order is the order of adding. The table is saved as an optional first
// section of the database file, written only when the table is not empty,
// so a database without prefixes is written as it always was.
#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

class PrefixTable {
 public:
  struct Prefix {
    std::string name;
    std::string iri;
  };

  // The section's first line in the database file.
  static constexpr const char* kSectionName = "Prefixes";

  // Empty, or a letter followed by letters, digits, '_', '-' and '.' (not
  // last): a prefix name as Turtle writes it, in ASCII.
  static bool IsPrefixName(std::string_view name);

  const std::vector<Prefix>& All() const { return prefixes_; }
  bool Empty() const { return prefixes_.empty(); }
  std::size_t Size() const { return prefixes_.size(); }
  // The prefix called `name`, or null.
  const Prefix* Named(std::string_view name) const;
  // The prefix whose IRI is `iri`, or null.
  const Prefix* WithIri(std::string_view iri) const;
  // The prefix with the longest IRI that begins `iri`, or null.
  const Prefix* Covering(std::string_view iri) const;

  // Adds a prefix; false, and nothing added, when it would break the
  // invariants.
  bool Add(std::string name, std::string iri);
  // Keeps the first `n` prefixes.
  void KeepFirst(std::size_t n);
  void Clear() { prefixes_.clear(); }

  // Writes the section (name line, one "name: <iri>" line per prefix, an
  // empty line); nothing when the table is empty.
  void Write(std::ostream& os) const;
  // True when the input, at its current place, begins with the section.
  static bool SectionFollows(std::istream& is);
  // Reads the section into this (emptied) table. False when an entry is
  // unsound or the input ends inside the section, with the entry's index
  // in `faultAt`; the entries before it are kept.
  bool Read(std::istream& is, int& faultAt);

 private:
  std::vector<Prefix> prefixes_;
};
