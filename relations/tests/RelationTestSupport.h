// Helpers of the relation model, iterator and description tests: words,
// relations and groups built from texts, decoded views of pairs, groups and
// the ternary base, and a fixture that starts from an empty store with the
// group counter at 0 and the log captured.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Concrete.h"
#include "Environment.h"
#include "Group.h"
#include "Iter.h"
#include "Log.h"
#include "TemporaryRelation.h"

namespace model_test {

using Texts = std::vector<std::string>;

inline token Tok(const char* text) { return env.vocab->Encode(text); }

inline std::string Str(const token& t) { return std::string(env.vocab->Decode(t)); }

// "left right" of a pair, decoded.
inline std::string PairStr(const tpair& p) { return Str(p.first) + " " + Str(p.second); }

// A temporary relation whose list (and iterator) runs in the order given;
// each pair is written "left right".
inline std::unique_ptr<TemporaryRelation> TemporaryOf(std::initializer_list<const char*> pairs) {
  auto t = std::make_unique<TemporaryRelation>();
  std::vector<tpair> list;
  for (const char* text : pairs) {
    std::istringstream words(text);
    std::string l;
    std::string r;
    words >> l >> r;
    list.push_back(tpair{Tok(l.c_str()), Tok(r.c_str())});
  }
  for (auto it = list.rbegin(); it != list.rend(); ++it) t->AddPair(*it);
  return t;
}

// A group named `name` holding `members` in list order.
inline Group GroupOf(const char* name, std::initializer_list<const char*> members) {
  Group g(Tok(name));
  List<token>::Iter tail(g);
  for (const char* m : members) tail.InsertBefore(Tok(m));
  return g;
}

// Adds `g` at the end of the relation's groups.
inline void AddGroup(TemporaryRelation& relation, const Group& g) {
  relation.groups.Detach();
  List<Group>::Iter tail(relation.groups);
  while (!tail.AtEnd()) tail.Next();
  tail.InsertBefore(g);
}

inline Texts MembersOf(const List<token>& g) {
  Texts out;
  for (List<token>::Iter it(g); !it.AtEnd(); it.Next()) out.push_back(Str(it.Get()));
  return out;
}

// Names of the groups of a temporary relation in list order.
inline Texts GroupNames(const TemporaryRelation& relation) {
  Texts out;
  for (List<Group>::Iter it(relation.groups); !it.AtEnd(); it.Next()) {
    out.push_back(Str(it.Get().name));
  }
  return out;
}

// The pairs a relation's iterator yields, "left right", in order.
inline Texts PairsOf(const BinaryRelation& relation) {
  Texts out;
  for (auto it = relation.NewIter(); it->Valid(); it->Next()) {
    out.push_back(PairStr(tpair{it->left, it->right}));
  }
  return out;
}

// The pairs of a temporary relation's list as stored (ignoring `inverted`).
inline Texts ListOf(const TemporaryRelation& relation) {
  Texts out;
  for (PairList::Iter it(relation.pairs); !it.AtEnd(); it.Next()) {
    out.push_back(PairStr(it.Get()));
  }
  return out;
}

// Appends the tuple "rel left right" to the ternary base.
inline void Put(const char* rel, const char* l, const char* r) {
  env.ternary->Append(tuple{Tok(rel), Tok(l), Tok(r)});
}

// Every tuple of the base as "rel left right" (an erased slot is "  ").
inline Texts Base() {
  Texts out;
  for (int i = 0; i < env.ternary->count; ++i) {
    const tuple& t = env.ternary->items[i];
    out.push_back(Str(t.rel) + " " + Str(t.left) + " " + Str(t.right));
  }
  return out;
}

class ModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    RedirectLog(&log);
  }
  void TearDown() override {
    RedirectLog(nullptr);
    Reset();
  }
  static void Reset() {
    env.Empty();
    env.ternary->SetCapacity(250);
    env.vocab->SetCapacity(250);
    env.pairOrder = 1;
    groupCounter = 0;
  }

  std::ostringstream log;
};

}  // namespace model_test
