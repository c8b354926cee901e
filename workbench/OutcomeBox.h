// How the program presents what a command did: PresentOutcome in the
// prompter's message box.
#pragma once

#include "Outcome.h"

void ShowOutcome(const Outcome& outcome);
