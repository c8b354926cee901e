// The operators that collect, sort or name groups in their own ways
// (composition, union, intersection, difference, projection, grouping and
// sorting) against the plain nested walks of PlainWalks.h, on random
// relations whose pairs name stored and temporary groups, some of them
// undefined, hold long words and the two tokens of a word held twice by the
// vocabulary, and whose stored pairs may hold the "no value" word: the same
// pairs (raw tokens) in the same order, the same group definitions, the
// same log lines, copy notices and group counter.
#include <cstdint>
#include <iterator>
#include <random>
#include <string>

#include "OperatorTestSupport.h"
#include "Operators.h"
#include "Parallel.h"
#include "PlainWalks.h"

namespace {

// "abcde#0" and "abcde#1" stand for the two vocabulary entries that both
// hold "abcde" (made at the start of every round).
const char* const kWords[] = {"a",    "b",        "16",       "9",       "_G1",     "_G2",  "_G123",
                              "0_0_", "abcdefgh", "abcdefgx", "abcde#0", "abcde#1", "abcde"};
constexpr int kWordCount = sizeof(kWords) / sizeof(kWords[0]);
const char* const kFunctions[] = {"sqrt", "sum", "card", "expand", "equal"};

token Word(const std::string& text) {
  if (text == "abcde#0") return token::OfEntry(0);
  if (text == "abcde#1") return token::OfEntry(1);
  return W(text.c_str());
}

void MakeTwoTokensOfOneWord() {
  env.vocab->Append(tpair{token("abcd"), token("e")});
  env.vocab->Append(tpair{token("abcd"), token("e")});
}

std::unique_ptr<TemporaryRelation> TemporaryOfWords(const WordPairs& pairs) {
  auto t = std::make_unique<TemporaryRelation>();
  for (const auto& p : pairs) t->AddPair(tpair{Word(p.first), Word(p.second)});
  return t;
}

void StoreWords(const char* rel, const WordPairs& pairs) {
  for (const auto& p : pairs) env.ternary->Append(tuple{W(rel), Word(p.first), Word(p.second)});
}

// Raw pairs in list order, decoded pairs, every group with its members,
// whether the result is inverted, then the log lines, the copy notices and
// the group counter after the operation.
struct Outcome {
  std::vector<std::pair<std::uint32_t, std::uint32_t>> raw;
  WordPairs pairs;
  std::string groups;
  bool inverted = false;
  std::string log;
  std::string notices;
  int counter = 0;
  bool operator==(const Outcome& o) const {
    return raw == o.raw && pairs == o.pairs && groups == o.groups && inverted == o.inverted &&
           log == o.log && notices == o.notices && counter == o.counter;
  }
};

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
  for (const auto& p : o.pairs) os << "(" << p.first << ", " << p.second << ") ";
  os << "\nraw:";
  for (const auto& p : o.raw) os << " " << p.first << "/" << p.second;
  return os << "\n"
            << o.groups << "inverted " << o.inverted << "\nlog: " << o.log
            << "notices: " << o.notices << "counter " << o.counter;
}

void AddPair(Outcome& out, const tpair& p) {
  out.raw.emplace_back(p.first.value, p.second.value);
  out.pairs.emplace_back(Text(p.first), Text(p.second));
}

Outcome OutcomeOf(const TemporaryRelation& t) {
  Outcome out;
  for (PairList::Iter it(t.pairs); !it.AtEnd(); it.Next()) AddPair(out, it.Get());
  std::ostringstream groups;
  for (Groups::Iter it(t.groups); !it.AtEnd(); it.Next()) groups << it.Get();
  out.groups = groups.str();
  out.inverted = t.inverted;
  return out;
}

Outcome OutcomeOf(const plain::Result& r) {
  Outcome out;
  for (const tpair& p : r.pairs) AddPair(out, p);
  std::ostringstream groups;
  for (const Group& g : r.groups) groups << g;
  out.groups = groups.str();
  out.inverted = r.inverted;
  return out;
}

// Sets the sharing mode of the engine for a scope.
class ModeScope {
 public:
  explicit ModeScope(parallel::Mode mode) : saved_(parallel::CurrentMode()) {
    parallel::SetMode(mode);
  }
  ~ModeScope() { parallel::SetMode(saved_); }
  ModeScope(const ModeScope&) = delete;
  ModeScope& operator=(const ModeScope&) = delete;

 private:
  parallel::Mode saved_;
};

class ReviewWalksTest : public RelationsTest {
 protected:
  void SetUp() override {
    RelationsTest::SetUp();
    savedNotice_ = listCopyNotice();
    listCopyNotice() = &notices_;
  }
  void TearDown() override {
    listCopyNotice() = savedNotice_;
    RelationsTest::TearDown();
  }

  // Runs `op` from a group counter of 0 and the built-ins in their first
  // state; `op` gives the engine's result or the plain one.
  template <class Op>
  Outcome Run(Op op) {
    groupCounter = 0;
    static_cast<Sum*>(FindAbstract("sum"))->total = 0;
    static_cast<card*>(FindAbstract("card"))->count = 0;
    log.str("");
    notices_.str("");
    Outcome out = Made(op());
    out.log = log.str();
    out.notices = notices_.str();
    out.counter = groupCounter;
    return out;
  }

  // From `least` to `most` pairs of words of the pool.
  WordPairs RandomPairs(int most, int least = 0) {
    std::uniform_int_distribution<int> size(least, most);
    std::uniform_int_distribution<std::size_t> word(0, pool.size() - 1);
    WordPairs pairs(size(rng));
    for (auto& p : pairs) p = {pool[word(rng)], pool[word(rng)]};
    return pairs;
  }

  // A temporary relation with some of the groups defined, or a stored one,
  // of `least` to `most` pairs; inverted now and then.
  std::unique_ptr<BinaryRelation> RandomOperand(const char* name, int most = 8, int least = 0) {
    std::unique_ptr<BinaryRelation> relation;
    if (std::bernoulli_distribution(0.5)(rng)) {
      auto t = TemporaryOfWords(RandomPairs(most, least));
      for (const char* g : {"_G1", "_G2", "_G123"}) {
        if (!std::bernoulli_distribution(0.7)(rng)) continue;
        Words members;
        for (const auto& p : RandomPairs(3)) members.push_back(p.first);
        DefineGroup(*t, g, members);
      }
      relation = std::move(t);
    } else {
      StoreWords(name, RandomPairs(most, least));
      relation = std::make_unique<Concrete>(name);
    }
    if (std::bernoulli_distribution(0.3)(rng)) relation = OpInvert(*relation);
    return relation;
  }

  // A relation as RandomOperand makes, or now and then a built-in function,
  // inverted now and then.
  std::unique_ptr<BinaryRelation> RandomRightOperand(const char* name) {
    if (!std::bernoulli_distribution(0.3)(rng)) return RandomOperand(name);
    std::uniform_int_distribution<int> which(0, 4);
    std::unique_ptr<BinaryRelation> function = Builtin(kFunctions[which(rng)]);
    if (std::bernoulli_distribution(0.3)(rng)) function = OpInvert(*function);
    return function;
  }

  std::mt19937 rng{20261216};
  // The words random pairs are made of.
  std::vector<std::string> pool{std::begin(kWords), std::end(kWords)};

 private:
  static Outcome Made(const std::unique_ptr<BinaryRelation>& result) {
    return OutcomeOf(AsTemporary(*result));
  }
  static Outcome Made(const plain::Result& result) { return OutcomeOf(result); }

  std::ostringstream notices_;
  std::ostream* savedNotice_ = nullptr;
};

TEST_F(ReviewWalksTest, OperatorsAnswerAsTheNestedWalks) {
  for (int round = 0; round < 600; ++round) {
    env.Empty();
    MakeTwoTokensOfOneWord();
    for (const char* g : {"_G1", "_G2"}) {
      for (const auto& p : RandomPairs(3)) StoreWords("_G", {{g, p.first}});
    }
    const auto l = RandomOperand("left");
    const auto r = RandomRightOperand("right");
    SCOPED_TRACE(testing::Message()
                 << "round " << round << ", kinds " << l->Kind() << "/" << r->Kind());
    EXPECT_EQ(Run([&] { return OpCompose(*l, *r); }), Run([&] { return plain::Compose(*l, *r); }));
    if (r->IsGenerator()) {
      EXPECT_EQ(Run([&] { return OpUnion(*l, *r); }), Run([&] { return plain::Union(*l, *r); }));
    }
    EXPECT_EQ(Run([&] { return OpIntersection(*l, *r); }),
              Run([&] { return plain::Filter(*l, *r, true); }));
    EXPECT_EQ(Run([&] { return OpDifference(*l, *r); }),
              Run([&] { return plain::Filter(*l, *r, false); }));
    for (const ProjectionSide side : {ProjectionSide::Left, ProjectionSide::Right}) {
      EXPECT_EQ(Run([&] { return OpProject(*l, side); }),
                Run([&] { return plain::Project(*l, side); }));
    }
    EXPECT_EQ(Run([&] { return OpGroup(*l); }), Run([&] { return plain::GroupOf(*l); }));
    if (HasFailure()) break;
  }
}

// Large enough for the sort's counting passes; with and without a word held
// twice, both sides leading, both directions, inverted or not.
TEST_F(ReviewWalksTest, SortingManyPairsAnswersAsTheStableSort) {
  const int shippedCapacity = env.vocab->capacity;
  std::vector<token> words;
  for (int round = 0; round < 8; ++round) {
    env.Empty();
    env.vocab->SetCapacity(4000);
    MakeTwoTokensOfOneWord();
    words = {token::OfEntry(0), W("abcde")};
    if (round % 2 == 1) words.push_back(token::OfEntry(1));
    std::uniform_int_distribution<int> number(0, 999999);
    for (int i = 0; i < 600; ++i) {
      const std::string text = std::to_string(number(rng));
      words.push_back(W(text.c_str()));
      if (i % 3 == 0) words.push_back(W(("w" + text + "long").c_str()));
    }
    std::uniform_int_distribution<std::size_t> pick(0, words.size() - 1);
    std::vector<tpair> pairs(3000);
    for (tpair& p : pairs) p = tpair{words[pick(rng)], words[pick(rng)]};
    for (const int side : {1, 2}) {
      for (const bool descending : {false, true}) {
        const bool inverted = round / 2 % 2 == 1;
        const ModeScope scope(descending ? parallel::Mode::kAlways : parallel::Mode::kSingle);
        SCOPED_TRACE(testing::Message() << "round " << round << ", side " << side
                                        << (descending ? ", descending" : ", ascending"));
        const Outcome engine = Run([&] {
          std::unique_ptr<BinaryRelation> t = std::make_unique<TemporaryRelation>();
          auto& tempo = static_cast<TemporaryRelation&>(*t);
          tempo.inverted = inverted;
          for (const tpair& p : pairs) tempo.AddPair(p);
          tempo.Sort(side, descending);
          return t;
        });
        const Outcome plainSort = Run([&] {
          plain::Result r;
          for (const tpair& p : pairs) r.AddPair(p);
          r.Sort(inverted, side, descending);
          r.inverted = inverted;
          return r;
        });
        EXPECT_EQ(engine, plainSort);
      }
    }
    if (HasFailure()) break;
  }
  env.Empty();
  env.vocab->SetCapacity(shippedCapacity);
}

// Operands of hundreds to thousands of pairs over hundreds of words, short
// and long, so that the sort takes its counting passes and its table of
// word ranks is large, with every part of the work on one thread and on two
// threads. With the word held twice in some rounds and not in others, both
// ways of sorting run. A vocabulary much larger than the pairs of a round
// puts the long words in the hash part of the token tables.
TEST_F(ReviewWalksTest, OperatorsOnThousandsOfPairsAnswerAsTheNestedWalks) {
  const int shippedCapacity = env.vocab->capacity;
  const int shippedTuples = env.ternary->capacity;
  std::vector<std::string> withTies = pool;
  for (int i = 0; i < 150; ++i) withTies.push_back(std::to_string(i * 7));
  for (int i = 0; i < 150; ++i) withTies.push_back("long" + std::to_string(i * 13) + "word");
  std::vector<std::string> withoutTies;
  for (const std::string& w : withTies) {
    if (w.rfind("abcde#", 0) != 0) withoutTies.push_back(w);
  }
  for (int round = 0; round < 8; ++round) {
    for (const parallel::Mode mode : {parallel::Mode::kSingle, parallel::Mode::kAlways}) {
      const ModeScope scope(mode);
      env.Empty();
      env.vocab->SetCapacity(60000);
      env.ternary->SetCapacity(4000);
      MakeTwoTokensOfOneWord();
      const bool fewPairs = round % 4 == 3;
      if (fewPairs) {
        for (int w = 0; w < 12000; ++w) W(("spare" + std::to_string(w)).c_str());
      }
      for (const char* g : {"_G1", "_G2"}) {
        for (const auto& p : RandomPairs(3)) StoreWords("_G", {{g, p.first}});
      }
      pool = round % 2 == 0 ? withTies : withoutTies;
      const int most = fewPairs ? 40 : 1500;
      const auto l = RandomOperand("left", most, most / 2);
      const auto r = RandomOperand("right", most, most / 2);
      SCOPED_TRACE(testing::Message() << "round " << round << ", mode " << static_cast<int>(mode)
                                      << ", kinds " << l->Kind() << "/" << r->Kind());
      EXPECT_EQ(Run([&] { return OpCompose(*l, *r); }),
                Run([&] { return plain::Compose(*l, *r); }));
      EXPECT_EQ(Run([&] { return OpUnion(*l, *r); }), Run([&] { return plain::Union(*l, *r); }));
      EXPECT_EQ(Run([&] { return OpIntersection(*l, *r); }),
                Run([&] { return plain::Filter(*l, *r, true); }));
      EXPECT_EQ(Run([&] { return OpDifference(*l, *r); }),
                Run([&] { return plain::Filter(*l, *r, false); }));
      if (HasFailure()) break;
    }
    if (HasFailure()) break;
  }
  env.Empty();
  env.vocab->SetCapacity(shippedCapacity);
  env.ternary->SetCapacity(shippedTuples);
}

// Results of more pairs than the sort takes in the cache at once, so that
// its keys are first split into buckets in place, over thousands of words,
// on one thread and on two; the right operand of the composition is small,
// so that the nested walks stay quick.
TEST_F(ReviewWalksTest, OperatorsWithResultsBeyondTheCacheSortAnswerAsTheNestedWalks) {
  const int shippedCapacity = env.vocab->capacity;
  const int shippedTuples = env.ternary->capacity;
  std::vector<std::string> words;
  for (int i = 0; i < 3000; ++i) words.push_back("w" + std::to_string(i * 7919 % 100003));
  for (const parallel::Mode mode : {parallel::Mode::kSingle, parallel::Mode::kAlways}) {
    const ModeScope scope(mode);
    env.Empty();
    env.vocab->SetCapacity(20000);
    env.ternary->SetCapacity(100000);
    pool = words;
    const auto l = RandomOperand("left", 45000, 40000);
    const auto r = RandomOperand("right", 45000, 40000);
    // About 40000 x 600 / 300 pairs made by the composition.
    pool.resize(300);
    const auto many = RandomOperand("many", 42000, 40000);
    const auto small = RandomOperand("small", 650, 600);
    SCOPED_TRACE(testing::Message()
                 << "mode " << static_cast<int>(mode) << ", kinds " << l->Kind() << "/" << r->Kind()
                 << ", " << many->Kind() << "/" << small->Kind());
    EXPECT_EQ(Run([&] { return OpUnion(*l, *r); }), Run([&] { return plain::Union(*l, *r); }));
    EXPECT_EQ(Run([&] { return OpCompose(*many, *small); }),
              Run([&] { return plain::Compose(*many, *small); }));
    if (HasFailure()) break;
  }
  env.Empty();
  env.vocab->SetCapacity(shippedCapacity);
  env.ternary->SetCapacity(shippedTuples);
}

}  // namespace
