// DBError: the exception raised when a store or container reaches a limit
// or an operator refuses its operands.
//
// Thrown by value, caught by reference at command level only. `code` 1 means
// a capacity was reached (every append to a full array); the store and the
// relation engine define the other codes.
#pragma once

#include "FoundationExport.h"

struct NOREK_FOUNDATION_API DBError {
  int code;
};
