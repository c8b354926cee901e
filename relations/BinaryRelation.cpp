#include "BinaryRelation.h"

#include <cstdint>

#include "Environment.h"

// Packed "0_0_", constant-initialised so that it holds its value before any
// other static initialiser runs.
const token nullToken(std::uint32_t{0x305F305Fu});

String BinaryRelation::Name() const { return env.vocab->Decode(name); }

void BinaryRelation::Assign(const BinaryRelation&) {}
