// The prefixes a Turtle file declares, kept with the database: words
// covered by one read `name:local`, export spells them out again, and no
// word already in the store changes its meaning.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "ExchangeFixture.h"
#include "RdfExport.h"
#include "RdfImport.h"

namespace {

// The words of the store's tuples.
std::set<std::string> Words() {
  std::set<std::string> words;
  for (int i = 0; i < env.ternary->count; ++i) {
    const tuple& t = env.ternary->items[i];
    for (const token w : {t.rel, t.left, t.right}) {
      std::string word;
      env.vocab->DecodeInto(w, word);
      words.insert(word);
    }
  }
  return words;
}

std::string Prefixes() {
  std::string text;
  for (const PrefixTable::Prefix& p : env.prefixes.All()) text += p.name + "=" + p.iri + " ";
  return text;
}

std::string ExportNTriples(const TermWords& words) {
  std::ostringstream out;
  ExportRdf(*env.ternary, out, RdfSyntax::NTriples, words);
  return out.str();
}

// The graph of a Turtle text as serd reads it alone.
std::set<std::string> GraphOfTurtle(const std::string& text) {
  struct Pass {
    SerdEnv* env;
    SerdWriter* writer;
    static SerdStatus Prefix(void* handle, const SerdNode* name, const SerdNode* uri) {
      return serd_env_set_prefix(static_cast<Pass*>(handle)->env, name, uri);
    }
    static SerdStatus Statement(void* handle, SerdStatementFlags flags, const SerdNode* graph,
                                const SerdNode* s, const SerdNode* p, const SerdNode* o,
                                const SerdNode* dt, const SerdNode* lang) {
      return serd_writer_write_statement(static_cast<Pass*>(handle)->writer, flags, graph, s, p, o,
                                         dt, lang);
    }
    static std::size_t Sink(const void* buf, std::size_t len, void* stream) {
      static_cast<std::string*>(stream)->append(static_cast<const char*>(buf), len);
      return len;
    }
  };
  SerdEnv* serdEnv = serd_env_new(nullptr);
  std::string ntriples;
  Pass pass{serdEnv,
            serd_writer_new(SERD_NTRIPLES, SerdStyle(0), serdEnv, nullptr, Pass::Sink, &ntriples)};
  SerdReader* reader =
      serd_reader_new(SERD_TURTLE, &pass, nullptr, nullptr, Pass::Prefix, Pass::Statement, nullptr);
  serd_reader_read_string(reader, reinterpret_cast<const uint8_t*>(text.c_str()));
  serd_reader_free(reader);
  serd_writer_finish(pass.writer);
  serd_writer_free(pass.writer);
  serd_env_free(serdEnv);
  return CanonicalGraph(ntriples);
}

constexpr const char* kPeople =
    "@prefix foaf: <http://xmlns.com/foaf/0.1/> .\n"
    "@prefix ex: <http://example.org/people/> .\n"
    "@prefix : <http://example.org/misc/> .\n"
    "ex:alice foaf:name \"Alice\"@en ; foaf:knows ex:bob , <http://other.org/x> .\n"
    "ex:bob a foaf:Person ; :tag <http://example.org/people/sub/carl> .\n";

}  // namespace

TEST_F(ExchangeTest, KeptPrefixesShortenWordsAndExportSpellsThemOut) {
  const TermWords words(TermWords::kDefaultBase, &env.prefixes);
  const RdfImportResult r = ImportRdfText(kPeople, "people.ttl", RdfSyntax::Turtle, words);
  ASSERT_EQ(r.status, RdfImportResult::Status::Ok) << r.error.Message();
  EXPECT_EQ(Prefixes(),
            "foaf=http://xmlns.com/foaf/0.1/ ex=http://example.org/people/ "
            "=http://example.org/misc/ ");
  // rdf: was not declared, so rdf:type stays in brackets.
  EXPECT_EQ(Words(),
            (std::set<std::string>{"ex:alice", "ex:bob", "ex:sub/carl", "foaf:name", "foaf:knows",
                                   "foaf:Person", ":tag", "\"Alice\"@en", "<http://other.org/x>",
                                   "<http://www.w3.org/1999/02/22-rdf-syntax-ns#type>"}));
  EXPECT_EQ(CanonicalGraph(ExportNTriples(words)), GraphOfTurtle(kPeople));

  // The words read back from the N-Triples export are the same words.
  const std::string before = Dump();
  const std::string ntriples = ExportNTriples(words);
  env.ternary->count = 0;
  env.vocab->DropEntriesFrom(0);
  ASSERT_EQ(ImportRdfText(ntriples, "people.nt", RdfSyntax::NTriples, words).status,
            RdfImportResult::Status::Ok);
  EXPECT_EQ(Dump(), before);

  // Turtle export declares them again.
  std::ostringstream turtle;
  ExportRdf(*env.ternary, turtle, RdfSyntax::Turtle, words);
  EXPECT_NE(turtle.str().find("@prefix foaf: <http://xmlns.com/foaf/0.1/> ."), std::string::npos)
      << turtle.str();
  EXPECT_EQ(GraphOfTurtle(turtle.str()), GraphOfTurtle(kPeople));
}

// A prefix that would give a word already in the store a new meaning is
// renamed or not kept; the graph and every earlier word stay as they were.
TEST_F(ExchangeTest, KeptPrefixesNeverChangeAWordInTheStore) {
  struct Case {
    const char* existing;  // literal triples already in the store
    const char* turtle;
    const char* prefixes;  // kept afterwards
    const char* word;      // a word the import makes
  };
  const Case cases[] = {
      // An ordinary word begins with the name: the prefix gets the next free one.
      {"r\tfoaf:x\ty\n", "@prefix foaf: <http://f/> . foaf:a foaf:b foaf:c .", "foaf2=http://f/ ",
       "foaf2:a"},
      {"r\tfoaf:x\tfoaf2:y\n", "@prefix foaf: <http://f/> . foaf:a foaf:b foaf:c .",
       "foaf3=http://f/ ", "foaf3:a"},
      {"r\t:x\ty\n", "@prefix : <http://f/> . :a :b :c .", "ns2=http://f/ ", "ns2:a"},
      // A word in brackets the prefix covers: the prefix is not kept.
      {"r\t<http://f/a>\ty\n", "@prefix f: <http://f/> . f:a f:b f:c .", "", "<http://f/b>"},
      // The same, for a word of the same file read before the declaration.
      {"", "<http://f/a> <http://f/b> <http://f/c> . @prefix f: <http://f/> . f:d f:b f:c .", "",
       "<http://f/d>"},
      // A shorter prefix already spells some of its IRIs.
      {"",
       "@prefix f: <http://f/> . <http://f/g/a> f:b f:c . @prefix g: <http://f/g/> . g:a f:b g:d .",
       "f=http://f/ ", "f:g/d"},
      {"", "@prefix f: <http://f/> . f:a f:b f:c . @prefix g: <http://f/g/> . g:a f:b f:c .",
       "f=http://f/ g=http://f/g/ ", "g:a"},
      // A declaration of a kept IRI or of the base adds nothing.
      {"", "@prefix f: <http://f/> . @prefix h: <http://f/> . h:a h:b h:c .", "f=http://f/ ",
       "f:a"},
      {"", "@prefix n: <http://norek.invalid/> . n:a n:b n:c .", "", "a"},
      {"", "@prefix p: <http://norek.invalid/p:> . p:a p:b p:c .", "", "p:a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.turtle);
    env.Empty();
    std::istringstream existing(c.existing);
    env.ImportLiteral(existing);
    const std::set<std::string> before = Words();
    const TermWords words(TermWords::kDefaultBase, &env.prefixes);
    const std::string graphBefore = ExportNTriples(words);
    const RdfImportResult r = ImportRdfText(c.turtle, "c.ttl", RdfSyntax::Turtle, words);
    ASSERT_EQ(r.status, RdfImportResult::Status::Ok) << r.error.Message();
    EXPECT_EQ(Prefixes(), c.prefixes);
    const std::set<std::string> after = Words();
    EXPECT_EQ(after.count(c.word), 1u);
    for (const std::string& w : before) EXPECT_EQ(after.count(w), 1u) << w;
    std::set<std::string> expected;
    if (!graphBefore.empty()) expected = CanonicalGraph(graphBefore);
    for (const std::string& line : GraphOfTurtle(c.turtle)) expected.insert(line);
    EXPECT_EQ(CanonicalGraph(ExportNTriples(words)), expected);
  }
}

// Under kept prefixes, an ordinary word that reads as a prefixed one is the
// IRI under the base in brackets, so import and export still give it back.
TEST_F(ExchangeTest, OrdinaryWordsThatLookPrefixedStayApart) {
  ASSERT_TRUE(env.prefixes.Add("foaf", "http://xmlns.com/foaf/0.1/"));
  const TermWords words(TermWords::kDefaultBase, &env.prefixes);
  const std::string text =
      "<http://norek.invalid/foaf:name> <http://xmlns.com/foaf/0.1/name> "
      "<http://norek.invalid/plain> .\n";
  ASSERT_EQ(ImportRdfText(text, "x.nt", RdfSyntax::NTriples, words).status,
            RdfImportResult::Status::Ok);
  EXPECT_EQ(Words(),
            (std::set<std::string>{"<http://norek.invalid/foaf:name>", "foaf:name", "plain"}));
  EXPECT_EQ(CanonicalGraph(ExportNTriples(words)), CanonicalGraph(text));
  // Typed by a person, `foaf:name` is the prefixed IRI and `ex:y` (no such
  // prefix) an ordinary word.
  RdfTerm term;
  words.TermOf("foaf:name", term);
  EXPECT_EQ(term.value, "http://xmlns.com/foaf/0.1/name");
  words.TermOf("ex:y", term);
  EXPECT_EQ(term.value, "http://norek.invalid/ex:y");
  // A prefix under the base, as a hand-made database file may hold one,
  // names nothing: its words stay ordinary.
  ASSERT_TRUE(env.prefixes.Add("p", "http://norek.invalid/p:"));
  words.TermOf("p:x", term);
  EXPECT_EQ(term.value, "http://norek.invalid/p:x");
  EXPECT_FALSE(words.IsTermWord("p:x"));
}

TEST_F(ExchangeTest, AnUnsoundTurtleFileKeepsNoPrefix) {
  const TermWords words(TermWords::kDefaultBase, &env.prefixes);
  const RdfImportResult r = ImportRdfText("@prefix f: <http://f/> .\n f:a f:b f:c .\n f:a f:b",
                                          "bad.ttl", RdfSyntax::Turtle, words);
  EXPECT_EQ(r.status, RdfImportResult::Status::Unsound);
  EXPECT_TRUE(env.prefixes.Empty());
  EXPECT_EQ(env.ternary->count, 0);
}
