// DBError: the exception raised when a store or container reaches a limit
// or an operator refuses its operands.
//
// Thrown by value, caught by reference at command level only. Its code says
// which limit or refusal: Capacity for every append to a full array; the
// store and the relation engine raise the others (their texts are in
// store/DBErrorCodes.h).
#pragma once

#include <ostream>

#include "FoundationExport.h"

enum class DBErrorCode {
  Unpackable = 0,               // a word could not be packed into a token
  Capacity = 1,                 // an array was full
  NoGeneratorComposition = 2,   // left operand of a composition
  NoGeneratorUnion = 3,         // an operand of a union
  NoGeneratorIntersection = 4,  // both operands of an intersection
  NoGeneratorDifference = 5,    // left operand of a difference
  NoAccessorComposition = 7,    // right operand of a composition
};

// Writes the code's number, as test failures and diagnostics show it.
inline std::ostream& operator<<(std::ostream& os, DBErrorCode code) {
  return os << static_cast<int>(code);
}

struct NOREK_FOUNDATION_API DBError {
  DBErrorCode code;
};
