// Conversions between the program's 8-bit String and wxString, and the
// program's texts in the list boxes of the dialogs.
//
// Texts of the program are bytes; those that came from the desktop (file
// names, typed text) are UTF-8. Bytes that are not valid UTF-8 are taken as
// Latin-1 so that no text is lost on the way to the screen.
#pragma once

#include <wx/ctrlsub.h>
#include <wx/string.h>

#include <vector>

#include "String.h"

wxString ToWxString(const char* text);
String ToNorekString(const wxString& text);
wxArrayString ToWxStrings(const std::vector<String>& texts);

// Where `box` holds `text` (case counts); wxNOT_FOUND when it does not, and
// for the empty text.
int FindText(const wxItemContainerImmutable& box, const String& text);
// Selects `text` in `box`, or nothing when the box does not hold it.
void SelectText(wxItemContainerImmutable& box, const String& text);
