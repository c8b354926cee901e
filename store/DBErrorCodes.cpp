#include "DBErrorCodes.h"

const char* DBErrorText(int code) {
  switch (code) {
    case dberror::kUnpackable:
      return "Internal error in vocabulary engine.";
    case dberror::kNoGeneratorComposition:
      return "Generator missing for left operand in composition.";
    case dberror::kNoGeneratorUnion:
      return "Generator missing for operand in union.";
    case dberror::kNoGeneratorIntersection:
      return "Generator missing for both operands in intersection.";
    case dberror::kNoGeneratorDifference:
      return "Generator missing for left operand in difference.";
    case dberror::kNoAccessorComposition:
      return "Accessor missing for right operand in composition.";
    default:
      return nullptr;
  }
}
