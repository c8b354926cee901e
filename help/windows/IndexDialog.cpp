/*
 * Builds the index window: a search row, a list of topic heads and View, Find and Close buttons,
 * all wired to the help manager. rowTopic maps each list row to its topic number, and FindAll
 * clears and refills both together, so a row read from the list is an index into rowTopic. View or
 * a double click opens the selected row's topic through the manager, and closing goes through
 * CloseDlg instead of ending the dialog here.
 */
#include "IndexDialog.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "HelpLook.h"
#include "IndexSearch.h"

IndexDialog::IndexDialog(HelpMgr& manager)
    : wxDialog(nullptr, wxID_ANY, "Help Index", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      mgr(manager) {
  auto* label = new wxStaticText(this, wxID_ANY, "Search string");
  search = new wxTextCtrl(this, idSearch);
  list = new wxListBox(this, idList, wxDefaultPosition, wxSize(320, 360), 0, nullptr,
                       wxLB_SINGLE | wxLB_ALWAYS_SB);
  list->SetBackgroundColour(HelpBackColour());
  list->SetForegroundColour(HelpTextColour());
  view = new wxButton(this, idView, "&View");
  find = new wxButton(this, idFind, "&Find all");
  auto* close = new wxButton(this, idClose, "&Close");
  view->SetDefault();
  // Escape clicks Close, so it too ends in mgr.CloseDlg(true).
  SetEscapeId(idClose);

  auto* searchRow = new wxBoxSizer(wxHORIZONTAL);
  searchRow->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  searchRow->Add(search, 1);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(view, 0, wxRIGHT, 6);
  buttons->Add(find, 0, wxRIGHT, 6);
  buttons->AddStretchSpacer();
  buttons->Add(close);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(searchRow, 0, wxEXPAND | wxALL, 8);
  sizer->Add(list, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
  sizer->Add(buttons, 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(sizer);

  search->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnSearchChanged(); });
  list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { view->SetDefault(); });
  list->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnView(); });
  view->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnView(); });
  find->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { FindAll(); });
  close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { mgr.CloseDlg(true); });
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { mgr.CloseDlg(true); });

  // FindAll must run first: SelectTopic only searches the rows just filled, and with the blank
  // search every topic is listed, so the current topic's row replaces FindAll's selection of row
  // 0.
  FindAll();
  SelectTopic(HelpMgr::CurrentTopic());
  Show();
}

void IndexDialog::FindAll() {
  list->Clear();
  rowTopic = IndexRows(mgr, HelpBytes(search->GetValue()));
  for (int topic : rowTopic) list->Append(HelpString(mgr.GetHead(topic)));
  // With no rows the list keeps no selection, which OnView takes as nothing to open.
  if (!rowTopic.empty()) list->SetSelection(0);
  list->SetFocus();
}

void IndexDialog::SelectTopic(int i) {
  for (std::size_t row = 0; row < rowTopic.size(); ++row) {
    if (rowTopic[row] == i) {
      list->SetSelection(static_cast<int>(row));
      return;
    }
  }
}

void IndexDialog::OnSearchChanged() {
  // The label only shows whether the string is blank; pressing Find runs FindAll either way.
  find->SetLabel(HelpBytes(search->GetValue()).IsBlank() ? "&Find all" : "&Find");
  find->SetDefault();
}

void IndexDialog::OnView() {
  const int row = list->GetSelection();
  if (row == wxNOT_FOUND) return;
  mgr.Open(rowTopic[static_cast<std::size_t>(row)]);
}
