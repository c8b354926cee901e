// Shared helpers of the built-in and operator tests: words, relations built
// from word pairs, decoded pair lists and group contents, and a fixture that
// starts every test from an empty store with the built-ins registered and
// the log captured.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Abstract.h"
#include "AbstractRegistry.h"
#include "BuiltinRelation.h"
#include "BuiltinsFunctions.h"
#include "BuiltinsInteractive.h"
#include "BuiltinsTests.h"
#include "Concrete.h"
#include "Environment.h"
#include "Group.h"
#include "Iter.h"
#include "Log.h"
#include "TemporaryRelation.h"

using WordPair = std::pair<std::string, std::string>;
using WordPairs = std::vector<WordPair>;
using Words = std::vector<std::string>;

inline token W(const char* text) { return env.vocab->Encode(text); }

inline std::string Text(const token& t) { return std::string(env.vocab->Decode(t)); }

// A temporary relation holding `pairs`, added in the given order (so its
// list, and its iterator, run the other way round).
inline std::unique_ptr<TemporaryRelation> MakeTemporary(const WordPairs& pairs) {
  auto t = std::make_unique<TemporaryRelation>();
  for (const auto& p : pairs) t->AddPair(tpair{W(p.first.c_str()), W(p.second.c_str())});
  return t;
}

// Gives `relation` a group named `name` whose members are `members` in list
// order.
inline void DefineGroup(TemporaryRelation& relation, const char* name, const Words& members) {
  Group g(W(name));
  for (auto it = members.rbegin(); it != members.rend(); ++it) {
    List<token>::Iter(g).InsertBefore(W(it->c_str()));
  }
  List<Group>::Iter(relation.groups.Detach()).InsertBefore(g);
}

// Appends the tuples (rel, left, right) to the ternary base in order.
inline void Store(const char* rel, const WordPairs& pairs) {
  for (const auto& p : pairs) {
    env.ternary->Append(tuple{W(rel), W(p.first.c_str()), W(p.second.c_str())});
  }
}

// The pairs `relation`'s iterator yields, decoded, in iteration order.
inline WordPairs PairsOf(const BinaryRelation& relation) {
  WordPairs out;
  for (auto it = relation.NewIter(); it->Valid(); it->Next()) {
    out.emplace_back(Text(it->left), Text(it->right));
  }
  return out;
}

// The members of `relation`'s group named `name`, decoded, in list order.
inline Words MembersOf(const TemporaryRelation& relation, const token& name) {
  Words out;
  const Group* g = relation.groups.Find(name);
  if (g == nullptr) return out;
  for (List<token>::Iter it(*g); !it.AtEnd(); it.Next()) out.push_back(Text(it.Get()));
  return out;
}

inline const TemporaryRelation& AsTemporary(const BinaryRelation& e) {
  EXPECT_EQ(e.Kind(), kindTemporary);
  return static_cast<const TemporaryRelation&>(e);
}

inline std::unique_ptr<BuiltinRelation> Builtin(const char* name) {
  Abstract* a = FindAbstract(name);
  EXPECT_NE(a, nullptr) << name;
  return std::make_unique<BuiltinRelation>(a);
}

// Every test starts from an empty store, the built-ins registered in their
// initial state and the log going into `log`.
class RelationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RedirectLog(&log);
    env.Empty();
    RegisterAbstracts();
    // The built-ins are shared by the whole program; start from their
    // initial state whatever an earlier test left behind.
    static_cast<Sum*>(FindAbstract("sum"))->total = 0;
    static_cast<card*>(FindAbstract("card"))->count = 0;
    static_cast<subset*>(FindAbstract("subset"))->seen = false;
    static_cast<entry*>(FindAbstract("entry"))->dialog = nullptr;
    static_cast<check*>(FindAbstract("check"))->dialog = nullptr;
    log.str("");
  }
  void TearDown() override { RedirectLog(nullptr); }

  std::ostringstream log;
};
