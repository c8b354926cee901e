// The W3C RDF 1.1 N-Triples test suite (tests/data/w3c-n-triples, with its
// licence): every positive file imports and exports as the same graph,
// every negative file is refused and leaves the store as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <vector>

#include "ExchangeFixture.h"
#include "RdfExport.h"
#include "RdfImport.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> SuiteFiles(bool negative) {
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(NOREK_EXCHANGE_DATA "/w3c-n-triples")) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".nt") continue;
    if ((name.find("-bad-") != std::string::npos) == negative) files.push_back(name);
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string PathOf(const std::string& name) {
  return std::string(NOREK_EXCHANGE_DATA "/w3c-n-triples/") + name;
}

class W3cPositive : public ExchangeTest, public ::testing::WithParamInterface<std::string> {};
class W3cNegative : public ExchangeTest, public ::testing::WithParamInterface<std::string> {};

std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param.substr(0, info.param.size() - 3);
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

}  // namespace

TEST_P(W3cPositive, ImportsAndExportsTheSameGraph) {
  const TermWords words;
  const RdfImportResult r = ImportRdfFile(PathOf(GetParam()), RdfSyntax::NTriples, words);
  ASSERT_EQ(r.status, RdfImportResult::Status::Ok) << r.error.Message();
  std::ostringstream exported;
  ExportRdf(*env.ternary, exported, RdfSyntax::NTriples, words);
  const std::set<std::string> original = CanonicalGraph(ReadFile(PathOf(GetParam())));
  EXPECT_EQ(CanonicalGraph(exported.str()), original) << exported.str();
  EXPECT_GE(static_cast<std::size_t>(r.triples), original.size());

  // The export reads back into the same words.
  const std::string before = Dump();
  env.Empty();
  ASSERT_EQ(ImportRdfText(exported.str(), "export.nt", RdfSyntax::NTriples, words).status,
            RdfImportResult::Status::Ok);
  EXPECT_EQ(Dump(), before);
}

TEST_P(W3cNegative, IsRefusedWithTheStoreUnchanged) {
  // A store with words of its own, short and long, that the file's words
  // could be mixed with.
  std::istringstream existing("knows\tann\tbob\nhttp://example/p\thttp://example/s\tx\n");
  env.ImportLiteral(existing);
  const std::string before = Dump();
  const RdfImportResult r = ImportRdfFile(PathOf(GetParam()), RdfSyntax::NTriples, TermWords());
  EXPECT_EQ(r.status, RdfImportResult::Status::Unsound);
  EXPECT_EQ(r.triples, 0);
  EXPECT_GT(r.error.line, 0) << r.error.Message();
  EXPECT_FALSE(r.error.what.empty());
  EXPECT_EQ(Dump(), before);
  // Words added and taken back are found again as new words: the index
  // forgot them.
  std::istringstream again("p\thttp://example/s\thttp://example/o\n");
  env.ImportLiteral(again);
  std::string word;
  env.vocab->DecodeInto(env.ternary->items[env.ternary->count - 1].right, word);
  EXPECT_EQ(word, "http://example/o");
}

INSTANTIATE_TEST_SUITE_P(Suite, W3cPositive, ::testing::ValuesIn(SuiteFiles(false)), TestName);
INSTANTIATE_TEST_SUITE_P(Suite, W3cNegative, ::testing::ValuesIn(SuiteFiles(true)), TestName);

TEST(W3cSuite, HasItsCases) {
  EXPECT_EQ(SuiteFiles(false).size(), 43u);
  EXPECT_EQ(SuiteFiles(true).size(), 29u);
}
