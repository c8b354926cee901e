// The script dialog's file commands refuse a FIFO before opening it (one
// without a writer would block the program for good), as the menu commands
// do, and before any save question.
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>

#include "ExprTestSupport.h"
#include "ScriptSession.h"

namespace {

using ScriptFileRefusalTest = FifoGuardedExprTest;

TEST_F(ScriptFileRefusalTest, FileCommandsRefuseAFifoUnopened) {
  const std::string fifo = (dir / "pipe.ndb").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::pair<const char*, const char*> commands[] = {
      {"open", "Norek file"}, {"import", "text file"}, {"runmacro", "macro file"}};
  for (const auto& [command, what] : commands) {
    env.Empty();
    Store("kept", {{"a", "b"}});
    DatabaseDocument doc;
    doc.dbChanged = true;
    prompts.shown.clear();
    ScriptSession s;
    s.database = &doc;
    s.text = ("> " + std::string(command) + " '" + fifo + "'").c_str();
    EXPECT_EQ(s.Apply(), ScriptSession::Notice::Nothing) << command;
    EXPECT_EQ(std::string(s.LastOutcome().message), "Error decoding '" + fifo + "'");
    ASSERT_EQ(prompts.shown.size(), 1u) << command;
    EXPECT_EQ(prompts.shown[0].text, std::string("The ") + what + " '" + fifo +
                                         "' could not be read: it is a FIFO, not a regular file.");
    EXPECT_EQ(Stored("kept"), (WordPairs{{"a", "b"}}));
  }
}

}  // namespace
