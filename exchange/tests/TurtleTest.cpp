// Turtle evaluation cases (tests/data/turtle): each file reads as the graph
// of its N-Triples twin; Turtle faults are refused like N-Triples ones.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>

#include "ExchangeFixture.h"
#include "RdfExport.h"
#include "RdfImport.h"

namespace {

// The statements with their blank node labels replaced by _:n1, _:n2...
// in the order they first appear.
std::vector<std::string> WithBlanksNumbered(const std::vector<std::string>& lines) {
  std::map<std::string, std::string> names;
  std::vector<std::string> out;
  const std::regex label("_:[A-Za-z0-9_.-]*[A-Za-z0-9_-]");
  for (const std::string& line : lines) {
    std::string result;
    std::size_t last = 0;
    for (std::sregex_iterator m(line.begin(), line.end(), label), end; m != end; ++m) {
      result += line.substr(last, static_cast<std::size_t>(m->position()) - last);
      auto [it, added] = names.emplace(m->str(), "");
      if (added) it->second = "_:n" + std::to_string(names.size());
      result += it->second;
      last = static_cast<std::size_t>(m->position() + m->length());
    }
    out.push_back(result + line.substr(last));
  }
  return out;
}

class TurtleEvaluation : public ExchangeTest, public ::testing::WithParamInterface<const char*> {};

}  // namespace

TEST_P(TurtleEvaluation, ReadsAsItsNTriples) {
  const std::string stem = std::string(NOREK_EXCHANGE_DATA "/turtle/") + GetParam();
  const TermWords words;
  const RdfImportResult r = ImportRdfFile(stem + ".ttl", RdfSyntax::Turtle, words);
  ASSERT_EQ(r.status, RdfImportResult::Status::Ok) << r.error.Message();
  std::ostringstream exported;
  ExportRdf(*env.ternary, exported, RdfSyntax::NTriples, words);
  EXPECT_EQ(WithBlanksNumbered(CanonicalStatements(exported.str())),
            WithBlanksNumbered(CanonicalStatements(ReadFile(stem + ".nt"))))
      << exported.str();

  // Written as Turtle, the store reads back into the same words.
  std::ostringstream turtle;
  ExportRdf(*env.ternary, turtle, RdfSyntax::Turtle, words);
  const std::string before = Dump();
  env.Empty();
  const RdfImportResult back =
      ImportRdfText(turtle.str(), "http://example.org/export.ttl", RdfSyntax::Turtle, words);
  ASSERT_EQ(back.status, RdfImportResult::Status::Ok) << back.error.Message() << turtle.str();
  EXPECT_EQ(Dump(), before) << turtle.str();
}

// With the database keeping the files' prefixes, the words are shorter but
// the graph is the same, and it survives a save and an open of the database.
TEST_P(TurtleEvaluation, WithKeptPrefixesReadsAsItsNTriples) {
  const std::string stem = std::string(NOREK_EXCHANGE_DATA "/turtle/") + GetParam();
  const TermWords words(TermWords::kDefaultBase, &env.prefixes);
  const RdfImportResult r = ImportRdfFile(stem + ".ttl", RdfSyntax::Turtle, words);
  ASSERT_EQ(r.status, RdfImportResult::Status::Ok) << r.error.Message();
  std::ostringstream saved;
  env.Save(saved);
  env.Empty();
  std::istringstream in(saved.str());
  ASSERT_TRUE(env.Open(in)) << saved.str();
  std::ostringstream exported;
  ExportRdf(*env.ternary, exported, RdfSyntax::NTriples, words);
  EXPECT_EQ(WithBlanksNumbered(CanonicalStatements(exported.str())),
            WithBlanksNumbered(CanonicalStatements(ReadFile(stem + ".nt"))))
      << saved.str() << exported.str();
}

INSTANTIATE_TEST_SUITE_P(Cases, TurtleEvaluation,
                         ::testing::Values("prefixes", "base", "literals", "blank", "collection"));

TEST_F(ExchangeTest, TurtleFaultsAreRefusedWhereTheyStand) {
  struct Case {
    const char* text;
    long line, column;
    const char* what;  // part of the message
  };
  std::istringstream existing("knows\tann\tbob\n");
  env.ImportLiteral(existing);
  const std::string before = Dump();
  for (const Case& c : {
           Case{"@prefix ex: <http://e/> .\nex:a ex:b ex:c .\nex:a ex:b ex:c\n", 4, 1,
                "end of file"},
           Case{"@prefix ex: <http://e/> .\nex:a ex:b ex:c .\nno:a ex:b ex:c .\n", 3, 1,
                "prefix of 'no:a' is not declared"},
           Case{"<http://e/a> <http://e/b> \"unterminated .\n", 1, 0, ""},
           Case{"<http://e/a> <http://e/b> \"x\"@1bad .\n", 1, 0, ""},
       }) {
    const RdfImportResult r = ImportRdfText(c.text, "t.ttl", RdfSyntax::Turtle, TermWords());
    EXPECT_EQ(r.status, RdfImportResult::Status::Unsound) << c.text;
    EXPECT_EQ(r.error.line, c.line) << r.error.Message();
    if (c.column != 0) {
      EXPECT_EQ(r.error.column, c.column) << r.error.Message();
    }
    EXPECT_NE(r.error.what.find(c.what), std::string::npos) << r.error.Message();
    EXPECT_EQ(Dump(), before) << c.text;
  }
}
