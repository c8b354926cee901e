// What both help windows share in their appearance: the colours (dark blue
// text on pale yellow) and the reading of the 8-bit help text.
#pragma once

#include <wx/colour.h>
#include <wx/string.h>

#include "String.h"

inline wxColour HelpTextColour() { return wxColour(10, 42, 120); }
inline wxColour HelpBackColour() { return wxColour(245, 245, 200); }

// Help text bytes are Latin-1 characters, one byte each.
inline wxString HelpString(const char* text) { return wxString(text, wxConvISO8859_1); }
inline String HelpBytes(const wxString& text) {
  return String(static_cast<const char*>(text.mb_str(wxConvISO8859_1)));
}
