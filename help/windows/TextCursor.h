// The caret of a read-only text control.
#pragma once

#include <wx/textctrl.h>

// Hides the caret of the multi-line `text` for good: in a text that cannot
// be edited a blinking caret only distracts. The text can still be selected
// with the mouse.
void HideTextCursor(wxTextCtrl& text);
