// Composition, intersection and difference answer stored and temporary right
// operands without walking them once per left pair. This randomised check
// compares them with the plain nested walks (the right operand's iterator
// made anew for every left pair and asked through the group protocol) on
// relations whose pairs name stored and temporary groups, some of them
// undefined, and whose stored pairs may hold the "no value" word: same
// pairs in the same order, same group definitions, same log lines.
#include <random>
#include <string>

#include "Operators.h"
#include "OperatorsCopyFoid.h"
#include "op_support.h"

namespace {

const char* const kWords[] = {"a", "b", "c", "_G1", "_G2", "_G3", "0_0_"};

std::unique_ptr<Exec> NestedCompose(const Exec& left, const Exec& right) {
  auto result = std::make_unique<Tempo>();
  copyFoid fromLeft(left, &result->groups);
  copyFoid fromRight(right, &result->groups);
  for (auto c = left.NewIter(); c->Valid(); c->Next()) {
    for (auto f = right.NewIter(); f->Valid(); f->Next()) {
      if (!f->MatchAgainst(*c, false)) continue;
      result->AddPair(tpair{c->left, f->right});
      if (IsGroupToken(c->left)) fromLeft.Visit(c->left, true);
      if (IsGroupToken(f->right)) fromRight.Visit(f->right, false);
    }
    if (c->result && !c->result->IsEmpty()) result->AddGroupResult(c->left, *c->result);
  }
  result->Sort(1, false);
  return result;
}

// Intersection (`keepHeld`) or difference by the nested walk.
std::unique_ptr<Exec> NestedFilter(const Exec& left, const Exec& right, bool keepHeld) {
  auto result = std::make_unique<Tempo>();
  copyFoid groups(left, &result->groups);
  for (auto l = left.NewIter(); l->Valid(); l->Next()) {
    int held = 0;
    for (auto r = right.NewIter(); r->Valid() && (keepHeld || held == 0); r->Next()) {
      if (r->Contains(*l)) ++held;
    }
    for (int n = keepHeld ? held : held == 0 ? 1 : 0; n > 0; --n) {
      result->AddPair(tpair{l->left, l->right});
      groups.VisitPair(l->left, l->right);
    }
  }
  return result;
}

// Pairs, then every group with its members, then the log lines written.
struct Outcome {
  WordPairs pairs;
  std::string groups;
  std::string log;
  bool operator==(const Outcome& o) const {
    return pairs == o.pairs && groups == o.groups && log == o.log;
  }
};

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
  for (const auto& p : o.pairs) os << "(" << p.first << ", " << p.second << ") ";
  return os << "\n" << o.groups << "log: " << o.log;
}

class ReviewWalksTest : public RelationsTest {
 protected:
  template <class Op>
  Outcome Run(Op op) {
    groupCounter = 0;
    log.str("");
    const auto result = op();
    Outcome out{PairsOf(*result), "", log.str()};
    std::ostringstream groups;
    for (List<Group>::Iter it(AsTempo(*result).groups); !it.AtEnd(); it.Next()) groups << it.Get();
    out.groups = groups.str();
    return out;
  }

  WordPairs RandomPairs(int most) {
    std::uniform_int_distribution<int> size(0, most);
    std::uniform_int_distribution<int> word(0, 6);
    WordPairs pairs(size(rng));
    for (auto& p : pairs) p = {kWords[word(rng)], kWords[word(rng)]};
    return pairs;
  }

  // A temporary relation with some of the groups defined, or a stored one;
  // inverted now and then.
  std::unique_ptr<Exec> RandomOperand(const char* name) {
    std::unique_ptr<Exec> relation;
    if (std::bernoulli_distribution(0.5)(rng)) {
      auto t = MakeTempo(RandomPairs(8));
      for (const char* g : {"_G1", "_G2", "_G3"}) {
        if (!std::bernoulli_distribution(0.7)(rng)) continue;
        Words members;
        for (const auto& p : RandomPairs(3)) members.push_back(p.first);
        DefineGroup(*t, g, members);
      }
      relation = std::move(t);
    } else {
      Store(name, RandomPairs(8));
      relation = std::make_unique<Concrete>(name);
    }
    if (std::bernoulli_distribution(0.3)(rng)) relation = OpInvert(*relation);
    return relation;
  }

  std::mt19937 rng{20261216};
};

TEST_F(ReviewWalksTest, StoredAndTemporaryRightOperandsAnswerAsTheNestedWalks) {
  for (int round = 0; round < 400; ++round) {
    env.Empty();
    for (const char* g : {"_G1", "_G2"}) {
      for (const auto& p : RandomPairs(3)) Store("_G", {{g, p.first}});
    }
    const auto l = RandomOperand("left");
    const auto r = RandomOperand("right");
    SCOPED_TRACE(testing::Message()
                 << "round " << round << ", kinds " << l->Kind() << "/" << r->Kind());
    EXPECT_EQ(Run([&] { return OpCompose(*l, *r); }), Run([&] { return NestedCompose(*l, *r); }));
    EXPECT_EQ(Run([&] { return OpIntersection(*l, *r); }),
              Run([&] { return NestedFilter(*l, *r, true); }));
    EXPECT_EQ(Run([&] { return OpDifference(*l, *r); }),
              Run([&] { return NestedFilter(*l, *r, false); }));
    if (HasFailure()) break;
  }
}

}  // namespace
