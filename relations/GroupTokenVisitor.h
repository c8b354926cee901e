// GroupTokenVisitor: base of the functors the relation engine applies to
// each group token it meets while copying or printing pairs.
//
// The token type belongs to the store; only a reference to it is needed
// here. Functors are short-lived and own nothing through this base.
#pragma once

union token;

struct GroupTokenVisitor {
  virtual ~GroupTokenVisitor() = default;
  // Called with a group token and whether it was met on the left side of a
  // pair.
  virtual void Visit(const token& t, bool leftSide) = 0;
};
