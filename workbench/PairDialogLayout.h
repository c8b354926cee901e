// The layout the small pair dialogs share: an optional prompt line, the two
// words side by side (each taking half the width), and a row of buttons at
// the right.
#pragma once

#include <wx/dialog.h>
#include <wx/string.h>

#include <initializer_list>

// Lays out `dialog` (its controls already made, as its children) and fits
// it to them. No prompt line when `prompt` is empty.
void LayOutPairDialog(wxDialog& dialog, const wxString& prompt, wxWindow* left, wxWindow* right,
                      std::initializer_list<wxWindow*> buttons);
