// The layouts the small dialogs share. The pair dialogs: an optional prompt
// line, the two words side by side (each taking half the width), and a row
// of buttons at the right. The other dialogs: their content, and a column
// of buttons beside it.
#pragma once

#include <wx/dialog.h>
#include <wx/string.h>

#include <initializer_list>

class wxSizer;

// Lays out `dialog` (its controls already made, as its children) and fits
// it to them. No prompt line when `prompt` is empty.
void LayOutPairDialog(wxDialog& dialog, const wxString& prompt, wxWindow* left, wxWindow* right,
                      std::initializer_list<wxWindow*> buttons);

// Lays out `dialog` with `content` at the left, taking the spare width and
// height, and `buttons` at the right in a column from the top, each as
// wide as the widest, and fits it to them.
void LayOutWithButtonColumn(wxDialog& dialog, wxSizer* content,
                            std::initializer_list<wxWindow*> buttons);
