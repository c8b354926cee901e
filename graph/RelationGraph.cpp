/*
 * Builds a RelationGraph from a relation's pairs. The constructor walks the relation's iterator
 * and counts every pair whose left token is not the null token. For each pair within the limit it
 * asks EndIndex for an End on both sides. EndIndex maps a token value to its End, so a repeated
 * token shares one node. On a token's first sight it appends a decoded word, or a Group filled
 * from GroupMembers, which keeps words and groups in first-appearance order. Note and the equality
 * operators only read the finished vectors.
 */
#include "RelationGraph.h"

#include <cstdint>
#include <unordered_map>

#include "BinaryRelation.h"
#include "Describe.h"
#include "Environment.h"
#include "Group.h"
#include "Iter.h"

namespace {

// Gives every distinct token one End, words and groups apart.
class EndIndex {
 public:
  EndIndex(const BinaryRelation& relation, RelationGraph& graph)
      : relation_(relation), graph_(graph) {}

  // The lookup by token value comes first, so a token seen twice reuses its End. A new End takes
  // the vector's size before push_back as its index: the third distinct plain word gets {false,
  // 2}, and the first group gets {true, 0} however many words came before.
  RelationGraph::End Of(const token& t) {
    const auto found = index_.find(t.value);
    if (found != index_.end()) return found->second;
    RelationGraph::End end;
    if (IsGroupToken(t)) {
      RelationGraph::Group g;
      g.name = t;
      g.text = env.vocab->Decode(t);
      for (GroupMembers m(relation_, t); m.Valid(); m.Next())
        g.members.push_back(env.vocab->Decode(m.Current()));
      end = {true, static_cast<int>(graph_.groups.size())};
      graph_.groups.push_back(std::move(g));
    } else {
      end = {false, static_cast<int>(graph_.words.size())};
      graph_.words.push_back(env.vocab->Decode(t));
    }
    // The key is the token's value alone, so two token objects with equal values share one node.
    index_.emplace(t.value, end);
    return end;
  }

 private:
  const BinaryRelation& relation_;
  RelationGraph& graph_;
  std::unordered_map<std::uint32_t, RelationGraph::End> index_;
};

// The count is narrowed to int for String. n == 1 picks the singular, so 1 gives "1 arrow" and 0
// or 3 give "0 arrows" and "3 arrows".
String Counted(long n, const char* one, const char* many) {
  return String(static_cast<int>(n)) + " " + (n == 1 ? one : many);
}

}  // namespace

bool RelationGraph::Group::operator==(const Group& o) const {
  if (name.value != o.name.value || members.size() != o.members.size()) return false;
  for (size_t i = 0; i < members.size(); ++i)
    if (!(members[i] == o.members[i])) return false;
  return true;
}

RelationGraph::RelationGraph(const BinaryRelation& relation, long arrowLimit) {
  // A relation that cannot list its pairs leaves every member at its default, so totalArrows stays
  // 0 and Note returns "Empty relation".
  if (!relation.IsGenerator()) return;
  EndIndex ends(relation, *this);
  for (auto it = relation.NewIter(); it->Valid(); it->Next()) {
    if (it->left.value == nullToken.value) continue;
    ++totalArrows;
    // Pairs past the limit still raise totalArrows but create no End, so words seen only there
    // never become nodes. With limit 3 and pairs a b, b c, c d, d e, the word e is absent and
    // LeftOut is 1.
    if (static_cast<long>(arrows.size()) >= arrowLimit) continue;
    // from is taken in its own statement before to, so a pair's left token is indexed first. For
    // "a b" that gives a index 0 and b index 1.
    const End from = ends.Of(it->left);
    arrows.push_back({from, ends.Of(it->right)});
  }
}

String RelationGraph::Note() const {
  if (totalArrows == 0) return "Empty relation";
  if (LeftOut() == 0) return "";
  return "The first " + Counted(static_cast<long>(arrows.size()), "arrow", "arrows") + " of " +
         String(static_cast<int>(totalArrows)) + "; " + String(static_cast<int>(LeftOut())) +
         " left out";
}

// Arrows and groups are compared in order, so the same pairs listed in another order give a
// different graph.
bool RelationGraph::operator==(const RelationGraph& o) const {
  if (totalArrows != o.totalArrows || arrows != o.arrows || groups != o.groups ||
      words.size() != o.words.size())
    return false;
  for (size_t i = 0; i < words.size(); ++i)
    if (!(words[i] == o.words[i])) return false;
  return true;
}
