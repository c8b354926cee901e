// File > Import and Export in the exchange formats: the file choices offer
// them, the extension chooses the reader or writer, a refused file changes
// nothing and is shown as an error.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "DatabaseDocument.h"
#include "Environment.h"
#include "ExchangeCommands.h"
#include "CommandsTestSupport.h"

namespace {

class ExchangeCommandsTest : public ExprTest {
 protected:
  ScriptedPrompter& script = prompts;
  DatabaseDocument doc;

  std::string Write(const char* name, const std::string& text) {
    const std::string path = (dir / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

}  // namespace

TEST_F(ExchangeCommandsTest, ImportAndExportChooseTheFormatByExtension) {
  script.files = {
      Write("people.nt", "<http://norek.invalid/ann> <http://norek.invalid/likes> \"tea\"@en .\n")};
  EXPECT_EQ(doc.FileImport(),
            (Outcome{Kind::Ok, "1 concrete relations imported and ready to use."}));
  EXPECT_STREQ(script.choices.back().filter, importFilter);
  EXPECT_TRUE(doc.dbChanged);

  script.files = {(dir / "out.csv").string()};
  EXPECT_EQ(doc.FileExport(), Outcome{});
  EXPECT_STREQ(script.choices.back().filter, exportFilter);
  EXPECT_EQ(Read((dir / "out.csv").string()),
            "relation,left,right\r\nlikes,ann,\"\"\"tea\"\"@en\"\r\n");

  script.files = {(dir / "out.ttl").string()};
  doc.FileExport();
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
  env.ternary->SetCapacity(env.ternary->count + 1);
  const Outcome imported =
      doc.ImportText(Write("two.csv", "likes,ann,tea\nlikes,bob,coffee\n").c_str());
  EXPECT_EQ(imported.kind, Kind::Capacity);
  EXPECT_EQ(std::string(imported.message),
            "Database capacity has been reached. 'Import' interrupted.");
  EXPECT_TRUE(doc.dbChanged);
  env.ternary->SetCapacity(250);
}
