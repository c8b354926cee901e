// Help windows that stay usable beside a modal dialog.
#pragma once

#include <wx/toplevel.h>

// Puts `window` in a window group of its own. GTK lets a modal dialog take
// the input of every window in its group, and windows start in one shared
// group; a help window opened from a modal dialog (Settings, table
// conversion, the pair dialogs) could then be read but not scrolled,
// followed or closed until the dialog ended. In its own group it takes its
// input as usual while the dialog stays modal to the rest of the program.
void GiveOwnWindowGroup(wxTopLevelWindow& window);
