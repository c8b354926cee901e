// How the workbench reports a DBError that ended a person's action.
//
// Each logs the text as one line and shows it with the error icon through
// the presenter passed; the program goes on.
#pragma once

#include "DBError.h"
#include "String.h"

class MessagePresenter;

// An operand dialog's action `what` (for example "Save", "Enter pair")
// failed: Unpackable "Internal error in vocabulary engine.", Capacity the
// capacity report of ReportCapacity(what), any other code its operator
// text.
void ReportActionError(const DBError& e, const String& what, MessagePresenter& presenter);

// Saving an operand's relation failed: Unpackable "Internal error in
// vocabulary engine.", Capacity "Ternary base capacity has been reached.
// Saving interrupted.", the empty text for any other code.
void ReportSaveError(const DBError& e, MessagePresenter& presenter);

// Applying a two-operand operator failed: the operator text of the code
// ("Generator missing ...", "Accessor missing ..."), Unpackable the
// vocabulary text, and the empty text for a reached capacity or an unknown code.
void ReportOperatorError(const DBError& e, MessagePresenter& presenter);
