// The relational operators.
//
// Each reads its operands only through their iterators, never changes or
// deletes them, and returns a new relation that the caller owns. Results are
// temporary relations unless stated otherwise; a result whose pairs name
// groups carries the definitions of those groups. Every iterator and every
// intermediate relation an operator makes is gone when it returns, also when
// it throws.
//
// Failures: an operand without the needed capability is reported by a line
// "Error: ..." on the log stream and a DBError of a NoGenerator... or
// NoAccessor... code; Capacity and Unpackable pass through unchanged.
// Iterating the interactive built-ins opens their dialogs, and the aggregate
// built-ins keep their running values.
#pragma once

#include <memory>

#include "BinaryRelation.h"
#include "ProjectionSide.h"

// The pairs (x, z) with (x, y) in `left` and (y, z) in `right`, sorted. A
// composite left operand applies its test between its generator and the
// right operand; a function composed with a generator is computed through
// their inversions; a test as right operand gives a composite relation.
// NoGeneratorComposition when the left operand cannot generate pairs.
std::unique_ptr<BinaryRelation> OpCompose(const BinaryRelation& left, const BinaryRelation& right);

// OpCompose(OpCompose(left, middle), right), the intermediate result freed.
std::unique_ptr<BinaryRelation> OpDoubleCompose(const BinaryRelation& left,
                                                const BinaryRelation& middle,
                                                const BinaryRelation& right);

// Every pair of both operands, sorted, without duplicates.
// NoGeneratorUnion unless both generate pairs.
std::unique_ptr<BinaryRelation> OpUnion(const BinaryRelation& left, const BinaryRelation& right);

// The pairs of the generating operand that the other one contains, in the
// reverse of the order found, once per containing position of the other
// operand. NoGeneratorIntersection when neither generates pairs.
std::unique_ptr<BinaryRelation> OpIntersection(const BinaryRelation& left,
                                               const BinaryRelation& right);

// The pairs of `left` that `right` does not contain, in the reverse of the
// order found. NoGeneratorDifference when `left` cannot generate pairs.
std::unique_ptr<BinaryRelation> OpDifference(const BinaryRelation& left,
                                             const BinaryRelation& right);

// The pairs (v, v) for every value on `side` of `relation`'s pairs, sorted.
std::unique_ptr<BinaryRelation> OpProject(const BinaryRelation& relation, ProjectionSide side);

// `relation` read with its sides exchanged; same class and name.
std::unique_ptr<BinaryRelation> OpInvert(const BinaryRelation& relation);

// One pair per left value naming a new group of its right values. A relation
// that already has groups comes back unchanged; a built-in or composite one
// gives an empty result.
std::unique_ptr<BinaryRelation> OpGroup(const BinaryRelation& relation);

// The stored relation named by the left value of the first pair of
// `relation`; an empty temporary relation when there is no pair.
std::unique_ptr<BinaryRelation> OpXtract(const BinaryRelation& relation);
