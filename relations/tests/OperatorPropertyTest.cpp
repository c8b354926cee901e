// Randomised check of composition, union, intersection, difference,
// projection and inversion on temporary and stored relations without groups,
// against a plain model built from sets and vectors of word pairs.
//
// Order rules checked: composition, union and projection come out sorted
// without duplicates; intersection and difference give their pairs in the
// reverse of the order in which the left operand's walk found them,
// duplicates included; inversion keeps the walk order with the sides
// exchanged.
#include <algorithm>
#include <random>
#include <set>

#include "OperatorTestSupport.h"
#include "Operators.h"

namespace {

// Short words: packed tokens, whose order is the byte order of their texts.
const char* const kWords[] = {"a", "b", "c", "ab", "ba", "abc", "7", "10", "x1", "zz"};

WordPairs Sorted(const std::set<WordPair>& s) { return WordPairs(s.begin(), s.end()); }

WordPairs Swapped(const WordPairs& pairs) {
  WordPairs out;
  for (const auto& p : pairs) out.emplace_back(p.second, p.first);
  return out;
}

class PropertyTest : public RelationsTest {
 protected:
  // A random relation: `walk` is the order its iterator must yield.
  struct Operand {
    std::unique_ptr<BinaryRelation> relation;
    WordPairs walk;
  };

  WordPair RandomPair() {
    std::uniform_int_distribution<int> word(0, 9);
    return {kWords[word(rng)], kWords[word(rng)]};
  }

  WordPairs RandomPairs() {
    std::uniform_int_distribution<int> size(0, 12);
    WordPairs pairs(size(rng));
    for (auto& p : pairs) p = RandomPair();
    return pairs;
  }

  // A temporary or a stored relation, inverted or not, with random pairs
  // (duplicates possible). Stored tuples of `name` are interleaved with
  // tuples of another relation.
  Operand RandomOperand(const char* name) {
    const WordPairs pairs = RandomPairs();
    Operand op;
    if (std::bernoulli_distribution(0.5)(rng)) {
      op.relation = MakeTemporary(pairs);
      op.walk.assign(pairs.rbegin(), pairs.rend());
    } else {
      for (const auto& p : pairs) {
        Store(name, {p});
        if (std::bernoulli_distribution(0.3)(rng)) Store("noise", {RandomPair()});
      }
      op.relation = std::make_unique<Concrete>(name);
      op.walk = pairs;
    }
    if (std::bernoulli_distribution(0.3)(rng)) {
      op.relation = OpInvert(*op.relation);
      op.walk = Swapped(op.walk);
    }
    return op;
  }

  std::mt19937 rng{20260101};
};

WordPairs ModelCompose(const WordPairs& l, const WordPairs& r) {
  std::set<WordPair> out;
  for (const auto& a : l) {
    for (const auto& b : r) {
      if (a.second == b.first) out.emplace(a.first, b.second);
    }
  }
  return Sorted(out);
}

WordPairs ModelUnion(const WordPairs& l, const WordPairs& r) {
  std::set<WordPair> out(l.begin(), l.end());
  out.insert(r.begin(), r.end());
  return Sorted(out);
}

WordPairs ModelIntersection(const WordPairs& l, const WordPairs& r) {
  WordPairs found;
  for (const auto& a : l) {
    for (const auto& b : r) {
      if (a == b) found.push_back(a);
    }
  }
  return WordPairs(found.rbegin(), found.rend());
}

WordPairs ModelDifference(const WordPairs& l, const WordPairs& r) {
  WordPairs found;
  for (const auto& a : l) {
    if (std::find(r.begin(), r.end(), a) == r.end()) found.push_back(a);
  }
  return WordPairs(found.rbegin(), found.rend());
}

WordPairs ModelProject(const WordPairs& x, int side) {
  std::set<WordPair> out;
  for (const auto& p : x) {
    const std::string& v = side == 1 ? p.first : p.second;
    out.emplace(v, v);
  }
  return Sorted(out);
}

TEST_F(PropertyTest, OperatorsAgreeWithTheSetModel) {
  for (int round = 0; round < 300; ++round) {
    env.Empty();
    const Operand l = RandomOperand("left");
    const Operand r = RandomOperand("right");
    SCOPED_TRACE(testing::Message() << "round " << round << ", kinds " << l.relation->Kind() << "/"
                                    << r.relation->Kind());
    ASSERT_EQ(PairsOf(*l.relation), l.walk);
    ASSERT_EQ(PairsOf(*r.relation), r.walk);

    EXPECT_EQ(PairsOf(*OpCompose(*l.relation, *r.relation)), ModelCompose(l.walk, r.walk));
    EXPECT_EQ(PairsOf(*OpUnion(*l.relation, *r.relation)), ModelUnion(l.walk, r.walk));
    EXPECT_EQ(PairsOf(*OpIntersection(*l.relation, *r.relation)),
              ModelIntersection(l.walk, r.walk));
    EXPECT_EQ(PairsOf(*OpDifference(*l.relation, *r.relation)), ModelDifference(l.walk, r.walk));
    EXPECT_EQ(PairsOf(*OpProject(*l.relation, ProjectionSide::Left)), ModelProject(l.walk, 1));
    EXPECT_EQ(PairsOf(*OpProject(*r.relation, ProjectionSide::Right)), ModelProject(r.walk, 2));
    EXPECT_EQ(PairsOf(*OpInvert(*l.relation)), Swapped(l.walk));

    const auto result = OpUnion(*l.relation, *r.relation);
    EXPECT_TRUE(AsTemporary(*result).groups.IsEmpty());
    EXPECT_EQ(result->Count(), static_cast<int>(ModelUnion(l.walk, r.walk).size()));
    if (HasFailure()) break;
  }
  EXPECT_EQ(log.str().find("Error"), std::string::npos);
}

}  // namespace
