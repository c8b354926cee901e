// How the program presents what a command did: the command's message in a
// message box, with the error icon for a reached capacity or an operator
// that refused its operands and the information icon for everything else;
// nothing when the command has no message.
#pragma once

#include "Outcome.h"

void ShowOutcome(const Outcome& outcome);
