/*
 * Builds the sizer layouts of the small dialogs and fits each dialog to its contents.
 * LayOutPairDialog stacks an optional prompt, a row where the two words share the width equally,
 * and a right-aligned row of buttons. LayOutWithButtonColumn puts the content beside a column of
 * buttons that all take the column's width. Both hand the sizers to the dialog with
 * SetSizerAndFit, so the controls must already be its children.
 */
#include "PairDialogLayout.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {
constexpr int kMargin = 8;  // around the dialog's parts
constexpr int kGap = 5;     // between the words and between the buttons
// The same for the dialogs with a button column.
constexpr int kColumnMargin = 10;
constexpr int kColumnGap = 6;
}  // namespace

void LayOutPairDialog(wxDialog& dialog, const wxString& prompt, wxWindow* left, wxWindow* right,
                      std::initializer_list<wxWindow*> buttons) {
  auto* words = new wxBoxSizer(wxHORIZONTAL);
  words->Add(left, 1, wxRIGHT, kGap);
  words->Add(right, 1);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  for (wxWindow* button : buttons) {
    // A spacer goes only between two buttons, never before the first.
    if (!row->IsEmpty()) row->AddSpacer(kGap);
    row->Add(button);
  }
  auto* top = new wxBoxSizer(wxVERTICAL);
  if (!prompt.empty())
    top->Add(new wxStaticText(&dialog, wxID_ANY, prompt), 0, wxLEFT | wxRIGHT | wxTOP, kMargin);
  top->Add(words, 0, wxEXPAND | wxALL, kMargin);
  top->Add(row, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, kMargin);
  dialog.SetSizerAndFit(top);
}

void LayOutWithButtonColumn(wxDialog& dialog, wxSizer* content,
                            std::initializer_list<wxWindow*> buttons) {
  auto* column = new wxBoxSizer(wxVERTICAL);
  for (wxWindow* button : buttons) {
    // The same rule as the button row: a gap only between buttons.
    if (!column->IsEmpty()) column->AddSpacer(kColumnGap);
    column->Add(button, 0, wxEXPAND);
  }
  auto* body = new wxBoxSizer(wxHORIZONTAL);
  body->Add(content, 1, wxEXPAND | wxALL, kColumnMargin);
  body->Add(column, 0, wxALL, kColumnMargin);
  dialog.SetSizerAndFit(body);
}
