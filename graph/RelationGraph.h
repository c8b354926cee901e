// RelationGraph: what a picture of a relation shows, before any layout.
//
// Each distinct word of the relation's pairs is a node; each pair (left,
// right) an arrow from left to right. A group token stands for a box that
// holds the group's members as the relation defines them (the members the
// group callout shows), and an arrow to or from a group ends at its box.
// Pairs whose left word is the null token are not shown (the operand
// dialog's pair list leaves them out too), so arrow k is row k of that list.
//
// Only the first `arrowLimit` pairs become arrows; `totalArrows` counts them
// all, so the picture can say how many were left out. A relation that
// cannot list its pairs (a built-in test or function) draws as empty.
#pragma once

#include <vector>

#include "String.h"
#include "Token.h"

class BinaryRelation;

class RelationGraph {
 public:
  // About as many arrows as Graphviz lays out in a second or so.
  static constexpr long defaultArrowLimit = 500;

  // One end of an arrow: a word node, or a group's box.
  struct End {
    bool group = false;
    int index = 0;  // into `words` or `groups`
    bool operator==(const End& o) const { return group == o.group && index == o.index; }
  };
  struct Arrow {
    End from, to;
    bool operator==(const Arrow& o) const { return from == o.from && to == o.to; }
  };
  struct Group {
    token name{};
    String text;                  // the group's name as text
    std::vector<String> members;  // in the order the relation defines them
    bool operator==(const Group& o) const;
  };

  RelationGraph() = default;
  RelationGraph(const BinaryRelation& relation, long arrowLimit);

  std::vector<String> words;  // distinct plain words, in order of first appearance
  std::vector<Group> groups;  // distinct group tokens, in order of first appearance
  std::vector<Arrow> arrows;  // the first pairs, in iteration order
  long totalArrows = 0;       // every pair that would be drawn without a limit

  long LeftOut() const { return totalArrows - static_cast<long>(arrows.size()); }
  // The note the picture carries: "Empty relation", or how many arrows are
  // drawn and how many left out; empty when every pair is drawn.
  String Note() const;

  bool operator==(const RelationGraph& o) const;
  bool operator!=(const RelationGraph& o) const { return !(*this == o); }
};
