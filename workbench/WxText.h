// Conversions between the program's 8-bit String and wxString.
//
// Texts of the program are bytes; those that came from the desktop (file
// names, typed text) are UTF-8. Bytes that are not valid UTF-8 are taken as
// Latin-1 so that no text is lost on the way to the screen.
#pragma once

#include <wx/string.h>

#include "String.h"

wxString ToWxString(const char* text);
String ToNorekString(const wxString& text);
