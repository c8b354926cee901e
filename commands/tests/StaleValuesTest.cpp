// A decoder's values after the vocabulary they point into was replaced or
// renumbered: opening a database (also from a macro the text runs) and
// purging empty them, so no stale reference reaches the ternary base; an
// import, which only adds entries, keeps them.
#include <fstream>
#include <string>

#include "Expr.h"
#include "Maintenance.h"
#include "ExprTestSupport.h"

namespace {

class StaleValuesTest : public ExprTest {
 protected:
  void SetUp() override {
    ExprTest::SetUp();
    Store("a", {{"1", "x"}, {"2", "y"}});
    database = (dir / "small.ndb").string();
    std::ofstream out(database, std::ios::binary);
    env.Save(out);
  }

  std::string Run(const std::string& text) {
    e.Scan(text.c_str());
    return std::string(e.errorText);
  }

  // Every reference in the ternary base names an entry in use.
  static bool BaseWithinVocabulary() {
    for (int i = 0; i < env.ternary->count; ++i) {
      const tuple& t = env.ternary->items[i];
      for (const token& k : {t.rel, t.left, t.right}) {
        if (k.IsRef() && k.Entry() >= env.vocab->count) return false;
      }
    }
    return true;
  }

  std::string database;
  Expr e;
};

TEST_F(StaleValuesTest, OpeningADatabaseEmptiesTheValuesMadeBefore) {
  EXPECT_EQ(Run("> open '" + database + "' ; r2 = somewhere , longwordhere ; r3 = a ; > open '" +
                database + "' ; d = r2 ; f = r3 ;"),
            "");
  EXPECT_TRUE(BaseWithinVocabulary());
  EXPECT_EQ(Stored("d"), WordPairs{});
  EXPECT_EQ(Stored("f"), WordPairs{});
  EXPECT_EQ(PairsOf(*e.registers[2]), WordPairs{});
  EXPECT_EQ(Stored("a"), (WordPairs{{"1", "x"}, {"2", "y"}}));
}

TEST_F(StaleValuesTest, AMacroThatOpensADatabaseEmptiesTheCallersValues) {
  const std::string macro = WriteFile("opens.mac", "> open '" + database + "' ;\n");
  EXPECT_EQ(Run("r2 = somewhere , longwordhere ; > runmacro '" + macro + "' ; d = r2 ;"), "");
  EXPECT_TRUE(BaseWithinVocabulary());
  EXPECT_EQ(Stored("d"), WordPairs{});
}

TEST_F(StaleValuesTest, PurgingEmptiesTheValues) {
  EXPECT_EQ(Run("r2 = somewhere , longwordhere ;"), "");
  PurgeCommand();
  EXPECT_EQ(Run("d = r2 ;"), "");
  EXPECT_TRUE(BaseWithinVocabulary());
  EXPECT_EQ(Stored("d"), WordPairs{});
}

TEST_F(StaleValuesTest, AnImportKeepsTheValues) {
  const std::string literal = WriteFile("more.txt", "b\tlongerword\tz\n");
  EXPECT_EQ(Run("r1 = somewhere , longwordhere ; > import '" + literal + "' ; d = r1 ;"), "");
  EXPECT_TRUE(BaseWithinVocabulary());
  EXPECT_EQ(Stored("d"), (WordPairs{{"r1", "longwordhere"}}));
}

}  // namespace
