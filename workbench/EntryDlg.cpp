/*
 * Builds the entry dialog and, on each Add, copies both edits into the public texts before calling
 * the added callback, so the owner's handler finds them filled.
 */
#include "EntryDlg.h"

#include <wx/button.h>
#include <wx/textctrl.h>

#include <utility>

#include "HelpMgr.h"
#include "PairDialogLayout.h"
#include "WxText.h"

EntryDlg::EntryDlg(wxWindow* owner, std::function<void()> added)
    : wxDialog(owner, wxID_ANY, "Relation entry"), added_(std::move(added)) {
  left_ = new wxTextCtrl(this, idLeft);
  right_ = new wxTextCtrl(this, idRight);
  auto* add = new wxButton(this, idAdd, "&Add");
  auto* done = new wxButton(this, wxID_CANCEL, "&Done");
  auto* help = new wxButton(this, idHelp, "&Help");

  LayOutPairDialog(*this, "Enter new tuple", left_, right_, {add, done, help});

  // Escape and the close box end the dialog through Done.
  SetEscapeId(wxID_CANCEL);
  add->SetDefault();
  left_->SetFocus();
  Bind(wxEVT_BUTTON, &EntryDlg::OnAdd, this, idAdd);
  Bind(wxEVT_BUTTON, &EntryDlg::OnHelp, this, idHelp);
}

void EntryDlg::OnAdd(wxCommandEvent&) {
  leftText = ToNorekString(left_->GetValue());
  rightText = ToNorekString(right_->GetValue());
  // An empty callback is allowed; the texts are updated regardless.
  if (added_) added_();
  left_->SetFocus();
  left_->ShowPosition(left_->GetLastPosition());
  // The left edit is selected whole so the next word typed replaces it.
  left_->SelectAll();
}

void EntryDlg::OnHelp(wxCommandEvent&) { HelpMgr::Help("Monadic"); }
