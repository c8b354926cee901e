#include "Exec.h"

#include "Environment.h"

const token nullToken("0_0_");

String Exec::Name() const { return env.vocab->Decode(name); }

void Exec::Assign(const Exec&) {}
