/*
 * Maps each operator error code to its fixed message, and returns null for any other code.
 */
#include "DBErrorCodes.h"

const char* DBErrorText(DBErrorCode code) {
  switch (code) {
    case DBErrorCode::Unpackable:
      return "Internal error in vocabulary engine.";
    case DBErrorCode::NoGeneratorComposition:
      return "Generator missing for left operand in composition.";
    case DBErrorCode::NoGeneratorUnion:
      return "Generator missing for operand in union.";
    case DBErrorCode::NoGeneratorIntersection:
      return "Generator missing for both operands in intersection.";
    case DBErrorCode::NoGeneratorDifference:
      return "Generator missing for left operand in difference.";
    case DBErrorCode::NoAccessorComposition:
      return "Accessor missing for right operand in composition.";
    // Capacity and every unlisted code fall here and return null.
    default:
      return nullptr;
  }
}
