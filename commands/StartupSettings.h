// Putting the settings record to work: the capacities it gives the store
// and the startup macro it names.
#pragma once

#include "DatabaseDocument.h"
#include "Outcome.h"
#include "Settings.h"

// Gives the store's arrays the record's capacities as starting capacities
// and lets them grow past them unless the record keeps them fixed; growth
// is logged as "...capacities grow as the store fills". An array that
// holds more elements than its new capacity, and a negative capacity,
// leave it unchanged; so does a capacity for which memory cannot be had
// (logged).
void ApplySettings(const Settings& s);

// Runs the startup macro with RunMacro when the switch is on and answers
// its outcome (a FileError without a message, shown in an error box, for a
// file that is not a regular file while `database` reads only those, which
// holds for the files of the macro's own file commands too); switched
// off, answers Ok without a message. A database the macro opens becomes
// `database`'s file, as a script's open does; the outcome leaves its
// dbChanged as it was.
Outcome RunStartupMacro(const Settings& s, DatabaseDocument& database);
