// The fixed-pitch font of the script text, its status line, the two words
// of the edit dialog and the first row of a table being converted:
// "Courier New", 15 pixels high, normal weight. Where that face is not
// installed the desktop's own fixed-pitch face is used, so the columns of
// the text still line up.
#pragma once

#include <wx/font.h>

wxFont FixedPitchFont();
