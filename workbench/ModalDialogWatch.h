// ModalDialogWatch: tells whether a modal dialog (a message box, a question,
// a file choice, a pair dialog) is running.
//
// Registered with wxWidgets for its whole life, it counts the modal
// dialogs that have been entered and not yet left. The view asks it before
// a workbench dialog it shows takes the keyboard, so that a box that waits
// for an answer keeps it.
#pragma once

#include <wx/modalhook.h>

class ModalDialogWatch : public wxModalDialogHook {
 public:
  ModalDialogWatch() { Register(); }
  ModalDialogWatch(const ModalDialogWatch&) = delete;
  ModalDialogWatch& operator=(const ModalDialogWatch&) = delete;

  bool AnyOpen() const { return open_ > 0; }

 protected:
  int Enter(wxDialog*) override {
    ++open_;
    return wxID_NONE;  // the dialog is shown as usual
  }
  void Exit(wxDialog*) override { --open_; }

 private:
  int open_ = 0;
};
