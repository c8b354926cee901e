#include "Exec.h"

#include <cstdint>

#include "Environment.h"

// Packed "0_0_", constant-initialised so that it holds its value before any
// other static initialiser runs.
const token nullToken(std::uint32_t{0x305F305Fu});

String Exec::Name() const { return env.vocab->Decode(name); }

void Exec::Assign(const Exec&) {}
