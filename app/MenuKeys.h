// MenuKeys: the keys of the main menu in every window of the program.
//
// The main window's menu bar and accelerator table only hear keys pressed
// in the main window. While it lives, this filter watches the keys pressed
// in the program's other top-level windows (operand, operator, script and
// pair dialogs) and runs the command a key stands for on the main window,
// as the menu would: only while the command is enabled, and within the
// rule of MenuKeyRule. A key that runs nothing goes on to its window.
//
// Made by the main frame, which it must not outlive; registers itself as a
// global event filter for its life.
#pragma once

#include <wx/accel.h>
#include <wx/eventfilter.h>
#include <wx/frame.h>

#include <vector>

class MenuKeys : public wxEventFilter {
 public:
  // `extra`: the keys of the frame's accelerator table, which have no menu
  // item of their own.
  MenuKeys(wxFrame& frame, std::vector<wxAcceleratorEntry> extra);
  ~MenuKeys() override;
  MenuKeys(const MenuKeys&) = delete;
  MenuKeys& operator=(const MenuKeys&) = delete;

  int FilterEvent(wxEvent& event) override;

 private:
  // The command of the key (modifiers `flags`, code `key`), or wxID_NONE;
  // `edit` tells whether it is a command of the Edit menu.
  int CommandOf(int flags, int key, bool& edit) const;
  bool Enabled(int command);

  wxFrame& frame_;
  std::vector<wxAcceleratorEntry> extra_;
};
