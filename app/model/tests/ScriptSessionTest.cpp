// The script dialog's state: Apply offered only with text, one decoder for
// the session's life, what the view is told after each Apply.
#include <filesystem>
#include <fstream>

#include "ScriptSession.h"
#include "Statement.h"
#include "ExprTestSupport.h"

namespace {

using Notice = ScriptSession::Notice;

class ScriptSessionTest : public ExprTest {
 protected:
  Notice Apply(const char* text) {
    session.text = text;
    return session.Apply();
  }
  ScriptSession session;
};

TEST_F(ScriptSessionTest, ApplyIsOfferedExactlyWhileThereIsText) {
  EXPECT_FALSE(session.CanApply());
  session.text = "x";
  EXPECT_TRUE(session.CanApply());
  session.text = "";
  EXPECT_FALSE(session.CanApply());
}

TEST_F(ScriptSessionTest, StartsWithTheResultDisplayedAndNoStatus) {
  EXPECT_TRUE(session.displayResult);
  EXPECT_STREQ(session.LastOutcome().message, "");
}

TEST_F(ScriptSessionTest, APairIsShownAsResult) {
  EXPECT_EQ(Apply("x , y"), Notice::ShowResult);
  EXPECT_STREQ(session.LastOutcome().message, "OK");
  EXPECT_EQ(PairsOf(*session.Current().result), (WordPairs{{"x", "y"}}));
  EXPECT_EQ(session.Current().lastCommand, FileCommand::None);
  EXPECT_NE(Log().find("Decoding string 'x , y;'\n"), std::string::npos);
}

TEST_F(ScriptSessionTest, RegistersCarryOverBetweenApplies) {
  Store("a", {{"1", "2"}});
  Store("c", {{"3", "4"}});
  ASSERT_EQ(Apply("r1 = a"), Notice::ShowResult);
  ASSERT_EQ(Apply("r1 | c"), Notice::ShowResult);
  EXPECT_EQ(PairsOf(*session.Current().result), (WordPairs{{"1", "2"}, {"3", "4"}}));
}

TEST_F(ScriptSessionTest, ANewSessionForgetsTheRegisters) {
  ASSERT_EQ(Apply("r1 = x , y"), Notice::ShowResult);
  ScriptSession fresh;
  fresh.text = "r1";
  fresh.Apply();
  EXPECT_TRUE(PairsOf(*fresh.Current().result).empty());
}

TEST_F(ScriptSessionTest, WhatTheViewIsToldAfterApply) {
  Store("kept", {{"a", "b"}});
  const std::string db = (dir / "other.ndb").string();
  {
    std::ofstream out(db, std::ios::binary);
    env.Save(out);
  }
  struct Case {
    bool display;
    std::string text;
    Notice notice;
  };
  const Case cases[] = {
      {true, "x , y", Notice::ShowResult},
      // A refused statement is never displayed.
      {true, "x , y , z ,", Notice::Nothing},
      {false, "x , y", Notice::Nothing},
      // Stored relations mark the database changed, also when the result is
      // not displayed or a later statement was refused.
      {false, "s = x , y", Notice::DatabaseChanged},
      {true, "s = x , y ; x y z", Notice::DatabaseChanged},
      // An opened database is always taken over by the view.
      {false, "> open '" + db + "'", Notice::DatabaseOpened},
      {true, "> open '" + db + "'", Notice::ShowResult},
  };
  for (const Case& c : cases) {
    ScriptSession s;
    s.displayResult = c.display;
    s.text = c.text.c_str();
    EXPECT_EQ(s.Apply(), c.notice) << c.text;
  }
}

TEST_F(ScriptSessionTest, RefusedTokenIsTheStatus) {
  EXPECT_EQ(Apply("x y z"), Notice::Nothing);
  EXPECT_EQ(std::string(session.LastOutcome().message).rfind("Error decoding '", 0), 0u);
}

TEST_F(ScriptSessionTest, AFullStoreOrARefusingOperatorEndsTheApplyWithAnError) {
  Store("a", {{"1", "2"}});
  struct Case {
    const char* text;
    Outcome::Kind kind;
    const char* status;
  };
  const Case cases[] = {
      {"s = x , y", Outcome::Kind::Capacity,
       "Database capacity has been reached. 'Script' interrupted."},
      {"r1 = lessthan * a", Outcome::Kind::OperatorRefusal,
       "Generator missing for left operand in composition."},
  };
  env.ternary->SetCapacity(env.ternary->count);
  for (const Case& c : cases) {
    EXPECT_EQ(Apply(c.text), Notice::Nothing) << c.text;
    EXPECT_EQ(session.LastOutcome().kind, c.kind) << c.text;
    EXPECT_STREQ(session.LastOutcome().message, c.status);
  }
  // The decoder goes on.
  EXPECT_EQ(Apply("x , y"), Notice::ShowResult);
}

// An open over unsaved work asks first; what the answer did is the status.
TEST_F(ScriptSessionTest, AnOpenOverUnsavedWorkAsksTheSaveQuestionFirst) {
  Store("other", {{"o", "p"}});
  const std::string other = (dir / "other.ndb").string();
  {
    std::ofstream out(other, std::ios::binary);
    env.Save(out);
  }
  const std::string mine = (dir / "mine").string();
  const std::string open = "> open '" + other + "'";
  using Reply = Prompter::Reply;
  struct Case {
    std::string text;
    bool docChanged;
    std::vector<Reply> replies;
    std::string status;
    bool replaced;  // the store holds "other" afterwards
    bool saved;     // mine.ndb written
    bool asked;
  };
  // Cancel on the question: the store and the file stay as they were.
  const auto cancelled = [&](const std::string& text, bool docChanged) {
    return Case{text,
                docChanged,
                {Reply::Cancel},
                "Open of '" + other + "' cancelled; the database was kept.",
                false,
                false,
                true};
  };
  const Case cases[] = {
      cancelled(open, true),
      {open, true, {Reply::No}, "OK (its unsaved changes were dropped)", true, false, true},
      {open, true, {Reply::Yes}, "OK (the database was saved first)", true, true, true},
      // Relations stored by the text itself are unsaved work too.
      cancelled("s = x , y ; " + open, false),
      // Also when a macro the text runs opens the database.
      cancelled("s = x , y ; > runmacro '" + (dir / "opens.txt").string() + "'", false),
      // Nothing to lose: no question.
      {open, false, {}, "OK", true, false, false},
      // An open that cannot even start asks nothing and keeps the store.
      {"> open '" + (dir / "missing.ndb").string() + "'",
       true,
       {},
       "Error decoding '" + (dir / "missing.ndb").string() + "'",
       false,
       false,
       false},
      // The answer stands when the open then fails: the database was saved.
      {"> open '" + (dir / "mine.ndb").string() + "x'",
       true,
       {Reply::Yes},
       "Error decoding '" + (dir / "mine.ndb").string() + "x' (the database was saved first)",
       false,
       true,
       true},
  };
  std::ofstream(dir / "mine.ndbx") << "not a database";
  std::ofstream(dir / "opens.txt") << open << ";\n";
  for (const Case& c : cases) {
    env.Empty();
    Store("kept", {{"a", "b"}});
    std::filesystem::remove(mine + ".ndb");
    DatabaseDocument doc;
    doc.dbPath = mine.c_str();
    doc.dbChanged = c.docChanged;
    prompts.shown.clear();
    prompts.replies.assign(c.replies.begin(), c.replies.end());
    ScriptSession s;
    s.database = &doc;
    s.text = c.text.c_str();
    s.Apply();
    EXPECT_EQ(std::string(s.LastOutcome().message), c.status) << c.text;
    EXPECT_EQ(Stored("other").size(), c.replaced ? 1u : 0u) << c.text;
    EXPECT_EQ(std::filesystem::exists(mine + ".ndb"), c.saved) << c.text;
    EXPECT_EQ(!prompts.shown.empty() &&
                  prompts.shown[0].text == "Your database has changed.  Do you wish to save it?",
              c.asked)
        << c.text;
    if (!c.saved && !c.replaced) {
      EXPECT_EQ(Stored("kept").size(), 1u) << c.text;
    }
  }
}

}  // namespace
