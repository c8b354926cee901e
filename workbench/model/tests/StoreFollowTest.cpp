/*
 * Tests how operand models follow the store. StoreWatch reports a replacement once each time the
 * store is emptied. After a replacement or purge, FollowStore reloads a stored relation by name
 * keeping its inversion, binds built-ins again, and drops temporary and composite relations.
 * FollowStoredPairs reloads a stored relation whose pairs changed elsewhere, and FillConcreteList
 * makes the relation box again whenever the store has changed. ReplaceStore mimics opening another
 * file, so names the model held may be gone.
 */
#include <functional>

#include "BuiltinRelation.h"
#include "Compaction.h"
#include "Concrete.h"
#include "Maintenance.h"
#include "StoreCheckpoint.h"
#include "StoreFollow.h"
#include "TemporaryRelation.h"
#include "WorkbenchModelTestSupport.h"

namespace {

using namespace wbtest;

class StoreFollowTest : public WorkbenchModelTest {
 protected:
  FakeHost host;
  // Operand model number 1, on the fixture's fake host and shared environment.
  OperandModel m{1, host, env};

  // The store replaced by another one holding `rel` with `pairs`, as File >
  // Open does.
  void ReplaceStore(const char* rel, const Pairs& pairs) {
    // Emptying first ensures no tuple of the old store survives.
    env.Empty();
    Store(rel, pairs);
  }
};

TEST_F(StoreFollowTest, WatchAnswersOncePerReplacement) {
  StoreWatch watch(env);
  Store("trips", {{"anna", "rome"}});
  EXPECT_FALSE(watch.Replaced()) << "adding words keeps them";
  env.Empty();
  EXPECT_TRUE(watch.Replaced());
  // Each replacement is reported once; the second ask sees nothing new.
  EXPECT_FALSE(watch.Replaced());
  std::istringstream unsound("garbage");
  // Even an unreadable stream counts, since opening empties the store before reading.
  env.Open(unsound);
  EXPECT_TRUE(watch.Replaced()) << "an open empties the store first";
}

TEST_F(StoreFollowTest, AStoredRelationIsShownFromTheNewStore) {
  Store("trips", {{"anna", "rome"}, {"bert", "oslo"}});
  m.ChooseConcrete("trips");
  m.OnInvert();
  ReplaceStore("trips", {{"carl", "paris"}});
  FollowStore(m);
  // The inversion survives the reload, so the title keeps "~" and the new pair shows swapped.
  EXPECT_STREQ(m.title, "Relation: ~trips");
  EXPECT_STREQ(m.concreteName, "trips");
  EXPECT_EQ(RowsOf(m), (Pairs{{"paris", "carl"}}));
  EXPECT_EQ(PairsOf(*m.Relation()), (Pairs{{"paris", "carl"}}));
  // The box lists an empty entry, then the stored relation names.
  EXPECT_EQ(Texts(m.concreteNames), (std::vector<std::string>{"", "trips"}));
}

TEST_F(StoreFollowTest, ARelationWhoseNameIsGoneIsEmptied) {
  Store("lives", {{"anna", "rome"}});
  m.ChooseConcrete("lives");
  ReplaceStore("trips", {{"carl", "paris"}});
  FollowStore(m);
  EXPECT_EQ(m.Relation(), nullptr);
  EXPECT_STREQ(m.title, "Select relation");
  EXPECT_STREQ(m.concreteName, "");
  EXPECT_TRUE(m.rows.empty());
  EXPECT_STREQ(m.sizeText, "");
  EXPECT_EQ(Texts(m.concreteNames), (std::vector<std::string>{"", "trips"}));
}

TEST_F(StoreFollowTest, TemporaryAndCompositeRelationsAreDropped) {
  Store("trips", {{"anna", "rome"}});
  const std::vector<std::function<void()>> shows = {
      [&] { m.ChooseConcrete("trips"), m.SortByColumn(0); },  // temporary
      [&] {
        BuiltinRelation test(FindAbstract("lessthan"));
        m.SetRelation(CompositeRelation(Concrete("trips"), test));
      },
  };
  for (const auto& show : shows) {
    // Each case starts from a fresh store so the previous case's drop leaves nothing behind.
    env.Empty();
    Store("trips", {{"anna", "rome"}});
    show();
    ASSERT_NE(m.Relation(), nullptr);
    ReplaceStore("trips", {{"carl", "paris"}});
    FollowStore(m);
    EXPECT_EQ(m.Relation(), nullptr);
    EXPECT_STREQ(m.title, "Select relation");
    EXPECT_STREQ(m.concreteName, "");
    EXPECT_STREQ(m.abstractName, "");
    EXPECT_TRUE(m.rows.empty());
  }
}

TEST_F(StoreFollowTest, BuiltinsAreBoundAgain) {
  m.ChooseAbstract("lessthan");
  m.OnInvert();
  // Kept to prove FollowStore binds a new built-in object, not the old one.
  const BinaryRelation* before = m.Relation();
  ReplaceStore("trips", {{"carl", "paris"}});
  FollowStore(m);
  ASSERT_NE(m.Relation(), nullptr);
  EXPECT_NE(m.Relation(), before);
  EXPECT_STREQ(m.Relation()->Name(), "lessthan");
  EXPECT_TRUE(m.Relation()->inverted);
  EXPECT_STREQ(m.abstractName, "lessthan");
}

TEST_F(StoreFollowTest, PurgeThatRenumbersKeepsStoredRelationsAndDropsTemporaryOnes) {
  Store("vanished", {{"forgotten", "wording"}});
  Store("trips", {{"anna", "rome"}});
  OperandModel temporary{2, host, env};
  temporary.ChooseConcrete("trips");
  temporary.SortByColumn(1);
  m.ChooseConcrete("trips");
  // Blanking the first tuple leaves the words "vanished", "forgotten" and "wording" unused, so the
  // purge drops them and renumbers.
  env.ternary->items[0] = tuple{};
  StoreWatch watch(env);
  PurgeCommand();
  // Without a reported replacement the follow calls below would test nothing.
  ASSERT_TRUE(watch.Replaced()) << "the purge dropped words";
  FollowStore(m);
  FollowStore(temporary);
  EXPECT_EQ(RowsOf(m), (Pairs{{"anna", "rome"}}));
  EXPECT_EQ(temporary.Relation(), nullptr);
}

TEST_F(StoreFollowTest, AStoredRelationFollowsPairsChangedElsewhere) {
  Store("trips", {{"anna", "rome"}});
  Store("other", {{"carl", "oslo"}});
  m.ChooseConcrete("trips");
  m.OnInvert();
  OperandModel temporary{2, host, env};
  temporary.ChooseConcrete("trips");
  temporary.SortByColumn(0);
  // Set so that its reset to -1 after a reload can be seen.
  m.selectedRow = 0;

  EXPECT_FALSE(FollowStoredPairs(m)) << "nothing changed: the selection stays";
  EXPECT_EQ(m.selectedRow, 0);
  Store("other", {{"dora", "bonn"}});
  // Only a change to the relation the model shows makes it reload.
  EXPECT_FALSE(FollowStoredPairs(m)) << "another relation changed";

  // An edit elsewhere: the first pair replaced, another added.
  env.ternary->Overwrite(0, tuple{W("trips"), W("anna"), W("milan")});
  Store("trips", {{"bert", "oslo"}});
  // True means the rows were loaded again; the selection is cleared since the row it pointed at
  // may have moved.
  EXPECT_TRUE(FollowStoredPairs(m));
  EXPECT_EQ(RowsOf(m), (Pairs{{"milan", "anna"}, {"oslo", "bert"}})) << "inverted as before";
  EXPECT_STREQ(m.sizeText, "2");
  EXPECT_EQ(m.selectedRow, -1);

  // The sorted copy keeps its own pairs, so no reload happens.
  EXPECT_FALSE(FollowStoredPairs(temporary)) << "a temporary relation keeps its own pairs";
  EXPECT_EQ(RowsOf(temporary), (Pairs{{"anna", "rome"}}));
}

TEST_F(StoreFollowTest, TheConcreteBoxIsMadeAgainAfterEveryChangeOfTheStore) {
  Store("trips", {{"anna", "rome"}});
  m.FillConcreteList();
  // A marker the box loses only when it is made again.
  m.concreteNames.push_back("stale");
  // An unchanged store must leave the box as made, marker and all.
  m.FillConcreteList();
  EXPECT_EQ(Texts(m.concreteNames), (std::vector<std::string>{"", "trips", "stale"}))
      << "an unchanged store keeps the box as it was made";

  const struct {
    const char* change;
    std::function<void()> apply;
    std::vector<std::string> names;
  } cases[] = {
      {"a relation added",
       [] {
         Store("lives", {{"bert", "oslo"}});
       },
       {"", "lives", "trips"}},
      {"a relation removed", [] { Concrete("trips").Assign(TemporaryRelation()); }, {"", "lives"}},
      {"an added relation undone and another of the same size added",
       [this] {
         // The box is filled while "gone" exists; after the restore, "kept" brings the store back
         // to the same size, so the rebuild cannot rest on the count alone.
         StoreCheckpoint checkpoint;
         Store("gone", {{"x", "y"}});
         m.FillConcreteList();
         checkpoint.Restore();
         Store("kept", {{"x", "y"}});
       },
       {"", "kept", "lives"}},
      {"the store purged", [] { PurgeCommand(); }, {"", "kept", "lives"}},
      {"the store replaced",
       [this] {
         ReplaceStore("trips", {{"carl", "paris"}});
       },
       {"", "trips"}},
  };
  for (const auto& c : cases) {
    // The marker is pushed before each change, so its absence afterwards proves the box was made
    // again.
    m.concreteNames.push_back("stale");
    c.apply();
    m.FillConcreteList();
    EXPECT_EQ(Texts(m.concreteNames), c.names) << c.change;
  }
}

}  // namespace
