// File > Import and Export in the exchange formats: the file choices offer
// them, the extension chooses the reader or writer, a refused file changes
// nothing and is shown as an error.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "CommandsTestSupport.h"
#include "DatabaseDocument.h"
#include "Environment.h"
#include "ExchangeCommands.h"
#include "TermWords.h"

namespace {

// Fixture for Import and Export: the document's file dialogs are answered by the scripted
// prompter, with helpers to write and read files in the test folder.
class ExchangeCommandsTest : public ExprTest {
 protected:
  ScriptedPrompter& script = prompts;
  DatabaseDocument doc;

  std::string Write(const char* name, const std::string& text) {
    const std::string path = (dir / name).string();
    // The temporary stream is closed at the end of the statement, so the file is complete when the
    // path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // Reads the whole file in binary; a missing file gives an empty string.
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

}  // namespace

TEST_F(ExchangeCommandsTest, ImportAndExportChooseTheFormatByExtension) {
  // The ".nt" extension selects the N-Triples reader. The literal with its language tag is kept as
  // the word "tea"@en, as the CSV export below shows.
  script.files = {
      Write("people.nt", "<http://norek.invalid/ann> <http://norek.invalid/likes> \"tea\"@en .\n")};
  EXPECT_EQ(doc.FileImport(),
            (Outcome{Kind::Ok, "1 concrete relations imported and ready to use."}));
  EXPECT_STREQ(script.choices.back().filter, importFilter);
  EXPECT_TRUE(doc.dbChanged);

  script.files = {(dir / "out.csv").string()};
  // Export returns an empty Outcome on success and uses the export filter.
  EXPECT_EQ(doc.FileExport(), Outcome{});
  EXPECT_STREQ(script.choices.back().filter, exportFilter);
  // CSV output has a header row and CRLF line ends. The field holding quotes is enclosed in
  // quotes, with each inner quote doubled.
  EXPECT_EQ(Read((dir / "out.csv").string()),
            "relation,left,right\r\nlikes,ann,\"\"\"tea\"\"@en\"\r\n");

  script.files = {(dir / "out.ttl").string()};
  doc.FileExport();
  // The ".ttl" extension selects the Turtle writer, whose output contains ":ann".
  EXPECT_NE(Read((dir / "out.ttl").string()).find(":ann"), std::string::npos);

  script.files = {(dir / ".nt").string()};
  EXPECT_EQ(doc.FileExport(),
            (Outcome{Kind::FileError, "'.nt' names no file: give a name before '.nt'."}));
}

TEST_F(ExchangeCommandsTest, ARefusedFileChangesNothing) {
  Store("likes", {{"ann", "tea"}});
  doc.dbChanged = false;
  script.files = {
      Write("bad.nt", "<http://e/a> <http://e/p> <http://e/b> .\n<http://e/a> <p> .\n")};
  EXPECT_EQ(doc.FileImport(), (Outcome{Kind::FileError, ""}));
  EXPECT_FALSE(doc.dbChanged);
  EXPECT_EQ(env.ternary->count, 1);
  ASSERT_FALSE(script.shown.empty());
  EXPECT_EQ(script.shown.back().icon, Prompter::Icon::Error);
  EXPECT_NE(script.shown.back().text.find("at line 2, column 15"), std::string::npos)
      << script.shown.back().text;
  EXPECT_NE(script.shown.back().text.find("Nothing was imported."), std::string::npos);
}

TEST_F(ExchangeCommandsTest, AFullStoreKeepsWhatWasAdded) {
  // There is room for one more triple, so the first CSV line is kept and the second stops the
  // import. The kept triple marks the database changed.
  env.ternary->SetCapacity(env.ternary->count + 1);
  const Outcome imported =
      doc.ImportText(Write("two.csv", "likes,ann,tea\nlikes,bob,coffee\n").c_str());
  EXPECT_EQ(imported.kind, Kind::Capacity);
  EXPECT_EQ(std::string(imported.message),
            "Database capacity has been reached. 'Import' interrupted.");
  EXPECT_TRUE(doc.dbChanged);
  // Restores the store's capacity for the rest of the fixture.
  env.ternary->SetCapacity(250);
}

// A Turtle file's prefixes shorten the words the workbench shows, stay with
// the saved database, and N-Triples export spells the words out again.
TEST_F(ExchangeCommandsTest, TurtlePrefixesShortenWordsAndStayWithTheDatabase) {
  script.files = {Write("people.ttl",
                        "@prefix foaf: <http://xmlns.com/foaf/0.1/> .\n"
                        "@prefix ex: <http://example.org/> .\n"
                        "ex:ann foaf:knows ex:bob .\n")};
  ASSERT_EQ(doc.FileImport().kind, Kind::Ok);
  ASSERT_EQ(env.ternary->count, 1);
  const tuple t = env.ternary->items[0];
  std::string words;
  // Decodes the relation, left and right words in that order, each followed by a space.
  for (const token w : {t.rel, t.left, t.right}) {
    env.vocab->DecodeInto(w, words);
    words += ' ';
  }
  // The Turtle prefixes shorten each IRI to a prefixed word.
  EXPECT_EQ(words, "foaf:knows ex:ann ex:bob ");
  const std::string full =
      "<http://example.org/ann> <http://xmlns.com/foaf/0.1/knows> <http://example.org/bob> .\n";

  const std::string saved = (dir / "people.ndb").string();
  // Saving and reopening keeps both prefixes with the database file.
  ASSERT_TRUE(env.SaveFile(saved.c_str()));
  env.Empty();
  std::ifstream in(saved, std::ios::binary);
  ASSERT_TRUE(env.Open(in));
  ASSERT_EQ(env.prefixes.Size(), 2u);

  script.files = {(dir / "out.nt").string()};
  EXPECT_EQ(doc.FileExport(), Outcome{});
  // N-Triples export writes each word in its full IRI form again.
  EXPECT_EQ(Read((dir / "out.nt").string()), full);
  // Read back from N-Triples, the IRIs are the same short words again.
  ASSERT_EQ(ImportExchangeFile(String((dir / "out.nt").c_str()), ExchangeFormat::NTriples,
                               TermWords::kDefaultBase, doc.dbChanged)
                .kind,
            Kind::Ok);
  std::string left;
  env.vocab->DecodeInto(env.ternary->items[1].left, left);
  EXPECT_EQ(left, "ex:ann");
}
