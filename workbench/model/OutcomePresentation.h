// How the workbench presents what a command did: the command's message as
// a plain message, with the error icon for a failure of the store, an
// operator or a write (Outcome::IsError) and the information icon for
// everything else; nothing when the command has no message.
#pragma once

#include "Outcome.h"

class MessagePresenter;

void PresentOutcome(const Outcome& outcome, MessagePresenter& presenter);
