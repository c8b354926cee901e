// TermWords: the mapping between RDF terms and the words of the store.
//
// Every RDF term becomes one word that keeps it exactly, and every word
// stands for exactly one term, so a graph survives import and export and a
// database survives export and import:
//
// - an IRI under the base (http://norek.invalid/ unless chosen otherwise)
//   whose rest is the percent-encoded form of an ordinary word is that word:
//   <http://norek.invalid/parent> is `parent`, <http://norek.invalid/a%20b>
//   is `a b`, and the base itself is the empty word;
// - an IRI that begins with the IRI of one of the database's prefixes
//   (PrefixTable; the longest such, when several do) and whose rest is a
//   local name of IRI characters is `name:rest`: with the prefix `foaf` for
//   <http://xmlns.com/foaf/0.1/>, <http://xmlns.com/foaf/0.1/name> is
//   `foaf:name`; an IRI under the base never takes a prefix;
// - any other IRI is the word `<IRI>`;
// - a blank node is `_:label`;
// - a literal is written as N-Triples writes it: `"text"`, `"text"@lang`
//   or `"text"^^<datatype>`, the text with \" \\ \n \r \t \b \f escaped and
//   the other control characters as \u00XX, language tag and datatype as
//   given.
//
// A word is "a term's word" exactly when it is the form above of some term
// (an IRI outside the base, a blank node or a literal) that may stand where
// the word stands (a prefixed word stands anywhere): RDF takes no literal as subject and only IRIs
// as predicates, so `"x"` as a left word and `_:x` as a relation are ordinary words there. Every
// ordinary word stands for the IRI under the base. The percent-encoding of an ordinary word escapes
// blanks, control characters, the characters an IRI may not hold (<>"{}|^`\), '%' and bytes that
// are not UTF-8; everything else stays, so the word reads in the IRI as it is. An ordinary word
// that reads as a prefixed word (`foaf:x` once `foaf` is a prefix) is no ordinary word: the IRI
// under the base that spells it is written `<IRI>`. So the words stay one-to-one with the terms
// whatever the prefixes are, as long as prefixes are only added where no word in the store changes
// its meaning (the importers see to that).
#pragma once

#include <string>
#include <string_view>

class PrefixTable;

// One RDF term as the exchange formats name it.
struct RdfTerm {
  enum class Kind { Iri, Blank, Literal };
  Kind kind = Kind::Iri;
  std::string value;     // the IRI, the blank node's label, or the literal's text
  std::string datatype;  // a literal's datatype IRI; empty when it has none
  std::string language;  // a literal's language tag; empty when it has none
};

class TermWords {
 public:
  // Where a term stands in a triple.
  enum class Position { Subject, Predicate, Object };

  static constexpr const char* kDefaultBase = "http://norek.invalid/";

  // `base` must be an absolute IRI; words are appended to it as they are.
  // `prefixes`, when given, must outlive this and may change in between:
  // the words follow what it holds at each call.
  explicit TermWords(std::string base = kDefaultBase, PrefixTable* prefixes = nullptr);

  const std::string& Base() const { return base_; }
  // The prefixes the words use; null when they use none. An importer adds
  // the prefixes its file declares to it.
  PrefixTable* Prefixes() const { return prefixes_; }

  // Appends the word of the IRI `iri`, standing at `at`, to `out`.
  void AppendIriWord(std::string_view iri, std::string& out, Position at = Position::Object) const;
  // Appends the word of the blank node `label` to `out`.
  static void AppendBlankWord(std::string_view label, std::string& out);
  // Appends the word of a literal to `out`; `datatype` and `language` are
  // empty when the literal has none.
  static void AppendLiteralWord(std::string_view text, std::string_view datatype,
                                std::string_view language, std::string& out);

  // The term the word stands for at `at`.
  void TermOf(std::string_view word, RdfTerm& term, Position at = Position::Object) const;

  // True when `word`, standing at `at`, is the word of an IRI outside the
  // base, a blank node or a literal, rather than an ordinary word.
  bool IsTermWord(std::string_view word, Position at = Position::Object) const;

 private:
  // Whether `word`, parsed as `term`, is that term's one spelling at `at`.
  bool IsWordOf(std::string_view word, const RdfTerm& term, Position at) const;
  // Appends the percent-encoded form of an ordinary word.
  static void AppendEncoded(std::string_view word, std::string& out);
  // The ordinary word whose encoding is `rest`, when there is one.
  bool DecodeOrdinary(std::string_view rest, Position at, std::string& word) const;
  // Reads `word` as `name:local` with `name` a prefix of the table into
  // `term` (an IRI); false when it is not written so. The caller checks that
  // it is the IRI's one spelling.
  bool ParsePrefixed(std::string_view word, RdfTerm& term) const;
  // Whether the word may be a prefixed word: there are prefixes and it holds
  // a ':'.
  bool MayBePrefixed(std::string_view word) const;

  std::string base_;
  PrefixTable* prefixes_ = nullptr;
};

// True when `text` is well-formed UTF-8.
bool IsUtf8(std::string_view text);
// An absolute IRI as N-Triples takes it between angle brackets: a scheme,
// ':', and only characters an IRI may hold, in UTF-8.
bool IsAbsoluteIri(std::string_view iri);
