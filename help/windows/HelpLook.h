// What both help windows share in their appearance: the colours (dark blue
// text on pale yellow) and the reading of the 8-bit help text.
#pragma once

#include <wx/colour.h>
#include <wx/string.h>

#include <string>

#include "String.h"

inline wxColour HelpTextColour() { return wxColour(10, 42, 120); }
inline wxColour HelpBackColour() { return wxColour(245, 245, 200); }

// Help text bytes are Latin-1 characters, one byte each.
inline wxString HelpString(const char* text) { return wxString(text, wxConvISO8859_1); }

// The Latin-1 bytes of `text`; a character outside Latin-1 becomes '?', so
// it matches nothing in the help text.
inline String HelpBytes(const wxString& text) {
  std::string bytes;
  for (const wxUniChar c : text)
    bytes += c.GetValue() < 256 ? static_cast<char>(c.GetValue()) : '?';
  return String(bytes.c_str());
}
