// The mapping between RDF terms and words: terms keep their exact form,
// ordinary words stand under the base, and every word comes back the same.
#include <gtest/gtest.h>

#include <string>

#include "TermWords.h"

namespace {

using Position = TermWords::Position;

// Returns the word an IRI becomes at the given position, which defaults to object.
std::string IriWord(const TermWords& words, const std::string& iri,
                    Position at = Position::Object) {
  std::string out;
  words.AppendIriWord(iri, out, at);
  return out;
}

// The word the term of `word` at `at` reads back as.
std::string Again(const TermWords& words, const std::string& word, Position at) {
  // Parses a word into a term, then writes it back with the append function for its kind. A word
  // survives only if both directions agree.
  RdfTerm term;
  words.TermOf(word, term, at);
  std::string out;
  switch (term.kind) {
    case RdfTerm::Kind::Iri:
      words.AppendIriWord(term.value, out, at);
      break;
    case RdfTerm::Kind::Blank:
      TermWords::AppendBlankWord(term.value, out);
      break;
    case RdfTerm::Kind::Literal:
      TermWords::AppendLiteralWord(term.value, term.datatype, term.language, out);
      break;
  }
  return out;
}

}  // namespace

TEST(TermWords, TermsBecomeTheirNTriplesForm) {
  const TermWords words;
  // IRIs outside the base keep their angle brackets.
  EXPECT_EQ(IriWord(words, "http://xmlns.com/foaf/0.1/name"), "<http://xmlns.com/foaf/0.1/name>");
  // IRIs under the default base become their bare remainder, and %20 is read back as a space. The
  // base itself becomes the empty word.
  EXPECT_EQ(IriWord(words, "http://norek.invalid/parent"), "parent");
  EXPECT_EQ(IriWord(words, "http://norek.invalid/big%20cat"), "big cat");
  EXPECT_EQ(IriWord(words, "http://norek.invalid/"), "");
  // Spellings the export never writes keep their brackets.
  EXPECT_EQ(IriWord(words, "http://norek.invalid/%41"), "<http://norek.invalid/%41>");
  // An incomplete escape and an escaped NUL also keep the full bracketed IRI.
  EXPECT_EQ(IriWord(words, "http://norek.invalid/a%2"), "<http://norek.invalid/a%2>");
  EXPECT_EQ(IriWord(words, "http://norek.invalid/%00"), "<http://norek.invalid/%00>");
  std::string out;
  // A blank node label becomes a word by adding "_:" in front.
  TermWords::AppendBlankWord("b1", out);
  EXPECT_EQ(out, "_:b1");
  out.clear();
  TermWords::AppendLiteralWord(std::string("a\"b\\c\nd\te\x01\x7f", 11), "", "en-GB", out);
  EXPECT_EQ(out, "\"a\\\"b\\\\c\\nd\\te\\u0001\\u007F\"@en-GB");
  out.clear();
  // A datatype is written after ^^ in angle brackets, with no language.
  TermWords::AppendLiteralWord("5", "http://www.w3.org/2001/XMLSchema#integer", "", out);
  EXPECT_EQ(out, "\"5\"^^<http://www.w3.org/2001/XMLSchema#integer>");

  RdfTerm term;
  // A plain word becomes an IRI under the base.
  words.TermOf("tom", term);
  EXPECT_EQ(term.value, "http://norek.invalid/tom");
  // Space, quote, '<', '%' and '>' are percent-encoded as %20, %22, %3C, %25 and %3E.
  words.TermOf("big \"cat\" <%>", term);
  EXPECT_EQ(term.value, "http://norek.invalid/big%20%22cat%22%20%3C%25%3E");
  words.TermOf("Zürich", term);
  // Non-ASCII letters are kept as they are.
  EXPECT_EQ(term.value, "http://norek.invalid/Zürich");
  // A word in literal form becomes a literal, with its text and language stored separately.
  words.TermOf("\"chat\"@fr", term);
  EXPECT_EQ(term.kind, RdfTerm::Kind::Literal);
  EXPECT_EQ(term.value, "chat");
  EXPECT_EQ(term.language, "fr");
}

TEST(TermWords, WordsThatLookLikeTermsOnlyCountInTheirOneSpelling) {
  const TermWords words;
  // These are incomplete forms, relative IRIs, IRIs under the base, an escape of a printable
  // character and a datatype that is not an absolute IRI. The export never writes any of them, so
  // they stay ordinary words.
  for (const char* ordinary : {"<", "\"", "_:", "<>", "<relative>", "\"a", "\"a\"@", "\"\\u0041\"",
                               "_:a b", "<http://norek.invalid/tom>", "\"x\"^^<rel>"})
    EXPECT_FALSE(words.IsTermWord(ordinary)) << ordinary;
  // The canonical forms of an absolute IRI, a blank node and literals, including the empty literal
  // and an escaped control character, are term words.
  for (const char* term : {"<http://e/x>", "_:b1", "\"\"", "\"a b\"@en", "\"\\u0000\""})
    EXPECT_TRUE(words.IsTermWord(term)) << term;
  // Literals cannot be subjects, and only IRIs can be predicates.
  EXPECT_FALSE(words.IsTermWord("\"x\"", Position::Subject));
  // A blank node is refused as a predicate but accepted as a subject.
  EXPECT_FALSE(words.IsTermWord("_:b1", Position::Predicate));
  EXPECT_TRUE(words.IsTermWord("_:b1", Position::Subject));
}

// Two bases, 22 words and three positions are tested, and every combination must give back the
// original word.
TEST(TermWords, EveryWordComesBackTheSameWhereverItStands) {
  for (const TermWords& words : {TermWords(), TermWords("urn:x:")}) {
    for (const std::string& word : {std::string("tom"),
                                    std::string(""),
                                    std::string("big cat"),
                                    std::string("say \"hi\""),
                                    std::string("<"),
                                    std::string("\""),
                                    std::string("_:"),
                                    std::string("_:x"),
                                    std::string("\"quoted\""),
                                    std::string("\"a\"@en"),
                                    std::string("<http://e/y>"),
                                    std::string("<http://norek.invalid/tom>"),
                                    std::string("http://norek.invalid/tom"),
                                    std::string("%41"),
                                    std::string("a,b;c\td\ne\r"),
                                    std::string("Zürich 日本"),
                                    std::string("\xff\xfe bytes"),
                                    std::string(200, 'w'),
                                    std::string("urn:x:tom"),
                                    std::string("<urn:x:tom>"),
                                    std::string("<http://norek.invalid/_:x>"),
                                    std::string("<http://norek.invalid/%22x%22>")})
      for (Position at : {Position::Subject, Position::Predicate, Position::Object})
        EXPECT_EQ(Again(words, word, at), word) << words.Base() << " " << static_cast<int>(at);
  }
}

// Reusing one `RdfTerm` must not leave old fields behind. An IRI read after a tagged literal has
// no language, and a blank node read after a typed literal has no datatype.
TEST(TermWords, ATermReadAgainKeepsNothingOfTheLastOne) {
  const TermWords words;
  RdfTerm term;
  words.TermOf("\"chat\"@fr", term);
  words.TermOf("<http://e/x>", term);
  EXPECT_EQ(term.kind, RdfTerm::Kind::Iri);
  EXPECT_TRUE(term.language.empty());
  words.TermOf("\"5\"^^<http://e/int>", term);
  words.TermOf("_:b", term);
  EXPECT_TRUE(term.datatype.empty());
}
