// Putting the settings record to work: the capacities it gives the store
// and the startup macro it names.
#pragma once

#include "Settings.h"

// Gives the store's arrays the record's capacities. An array that holds
// more elements than its new capacity, and a negative capacity, leave it
// unchanged.
void ApplySettings(const Settings& s);

// Runs the startup macro with RunMacro when the switch is on; answers
// whether it ran to its end without a refused token (false when switched
// off).
bool RunStartupMacro(const Settings& s);
