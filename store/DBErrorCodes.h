// The codes carried by DBError (foundation/DBError.h) and the texts the
// program shows for the codes that operators raise.
#pragma once

#include "DBError.h"

namespace dberror {
constexpr int kUnpackable = 0;               // a word could not be packed into a token
constexpr int kCapacity = 1;                 // an array was full
constexpr int kNoGeneratorComposition = 2;   // left operand of a composition
constexpr int kNoGeneratorUnion = 3;         // an operand of a union
constexpr int kNoGeneratorIntersection = 4;  // both operands of an intersection
constexpr int kNoGeneratorDifference = 5;    // left operand of a difference
constexpr int kNoAccessorComposition = 7;    // right operand of a composition
}  // namespace dberror

// The message shown for `code` by the operator commands; null for the
// capacity code (reported by the command as a reached capacity) and for
// codes that are never raised.
const char* DBErrorText(int code);
