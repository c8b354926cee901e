// The links of the interactive built-ins "entry" and "check" to the
// workbench dialogs that ask the person.
//
// Each link is set and cleared here only. A dialog model clears its own
// link when it is destroyed, so no link outlives its dialog.
#pragma once

#include "BuiltinsInteractive.h"

// "entry" runs the entry step of `d` from now on.
void LinkEntryDialog(EntryDialog& d);
// Clears the link of "entry" when it points to `d`.
void UnlinkEntryDialog(const EntryDialog& d);
// "check" asks `d` from now on.
void LinkCheckDialog(CheckDialog& d);
// Clears the link of "check" when it points to `d`.
void UnlinkCheckDialog(const CheckDialog& d);
