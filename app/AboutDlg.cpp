/*
 * Builds the about box: an information icon beside two lines of text, with OK and Help in a button
 * column laid out by LayOutWithButtonColumn, centred on its parent.
 */
#include "AboutDlg.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "HelpMgr.h"
#include "PairDialogLayout.h"

AboutDlg::AboutDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, "About Norek") {
  auto* text = new wxBoxSizer(wxVERTICAL);
  text->Add(new wxStaticText(this, wxID_ANY, "NorekDB Version 1.0"), 0, wxBOTTOM, 6);
  text->Add(new wxStaticText(this, wxID_ANY, "Marovista Consulting Database Software"));

  auto* body = new wxBoxSizer(wxHORIZONTAL);
  body->Add(new wxStaticBitmap(this, wxID_ANY,
                               wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_MESSAGE_BOX)));
  body->Add(text, 1, wxLEFT | wxALIGN_CENTER_VERTICAL, 20);

  auto* ok = new wxButton(this, wxID_OK, "OK");
  // SetDefault makes Enter press OK.
  ok->SetDefault();
  LayOutWithButtonColumn(*this, body, {ok, new wxButton(this, wxID_HELP, "&Help")});
  CentreOnParent();
  // Only Help is bound, so OK keeps the default wxID_OK handling that ends the modal dialog.
  Bind(wxEVT_BUTTON, &AboutDlg::OnHelp, this, wxID_HELP);
}

void AboutDlg::OnHelp(wxCommandEvent&) { HelpMgr::Help(""); }
