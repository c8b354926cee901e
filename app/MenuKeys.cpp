#include "MenuKeys.h"

#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/textentry.h>

#include <memory>
#include <utility>

#include "Commands.h"
#include "MenuKeyRule.h"

namespace {

constexpr const char* kEditMenu = "&Edit";

bool IsEditCommand(int id) {
  return id == Cmd::Cut || id == Cmd::Copy || id == Cmd::Paste || id == Cmd::Undo;
}

bool IsStoreChanging(int id) {
  return id == Cmd::New || id == Cmd::Open || id == Cmd::Sample || id == Cmd::Import ||
         id == Cmd::RunMacro || id == Cmd::ConvertTable || id == Cmd::Purge;
}

// The command of the first item of `menu` (or of its submenus) whose
// accelerator is the key, or wxID_NONE.
int Find(const wxMenu& menu, int flags, int key) {
  for (const wxMenuItem* item : menu.GetMenuItems()) {
    if (const wxMenu* sub = item->GetSubMenu()) {
      if (const int id = Find(*sub, flags, key); id != wxID_NONE) return id;
      continue;
    }
    const std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
    if (accel && accel->GetFlags() == flags && accel->GetKeyCode() == key) return item->GetId();
  }
  return wxID_NONE;
}

// Modifiers as accelerator flags (wxACCEL_* and wxMOD_* agree on Alt,
// Ctrl and Shift).
int FlagsOf(const wxKeyEvent& key) {
  return key.GetModifiers() & (wxMOD_ALT | wxMOD_CONTROL | wxMOD_SHIFT);
}

}  // namespace

MenuKeys::MenuKeys(wxFrame& frame, std::vector<wxAcceleratorEntry> extra)
    : frame_(frame), extra_(std::move(extra)) {
  wxEvtHandler::AddFilter(this);
}

MenuKeys::~MenuKeys() { wxEvtHandler::RemoveFilter(this); }

int MenuKeys::CommandOf(int flags, int key, bool& edit) const {
  edit = false;
  if (const wxMenuBar* bar = frame_.GetMenuBar()) {
    for (size_t i = 0; i < bar->GetMenuCount(); ++i) {
      const int id = Find(*bar->GetMenu(i), flags, key);
      if (id == wxID_NONE) continue;
      edit = bar->GetMenuLabel(i) == kEditMenu || IsEditCommand(id);
      return id;
    }
  }
  for (const wxAcceleratorEntry& e : extra_) {
    if (e.GetFlags() == flags && e.GetKeyCode() == key) {
      edit = IsEditCommand(e.GetCommand());
      return e.GetCommand();
    }
  }
  return wxID_NONE;
}

bool MenuKeys::Enabled(int command) {
  // The frame routes update events through the view, as it does for its
  // menu; a command nobody greys out is enabled, as a menu item would be.
  wxUpdateUIEvent ui(command);
  ui.SetEventObject(&frame_);
  frame_.ProcessWindowEventLocally(ui);
  return !ui.GetSetEnabled() || ui.GetEnabled();
}

int MenuKeys::FilterEvent(wxEvent& event) {
  if (event.GetEventType() != wxEVT_CHAR_HOOK) return Event_Skip;
  auto* window = wxDynamicCast(event.GetEventObject(), wxWindow);
  wxWindow* top = window ? wxGetTopLevelParent(window) : nullptr;
  // The main window has its own menu and accelerators.
  if (!top || top == &frame_ || !frame_.IsShown()) return Event_Skip;
  const auto& key = static_cast<const wxKeyEvent&>(event);
  bool edit = false;
  const int command = CommandOf(FlagsOf(key), key.GetKeyCode(), edit);
  if (command == wxID_NONE) return Event_Skip;

  MenuKeyPlace place;
  const auto* dialog = wxDynamicCast(top, wxDialog);
  place.modalDialog = dialog && dialog->IsModal();
  place.textEntry = dynamic_cast<wxTextEntry*>(wxWindow::FindFocus()) != nullptr;
  const MenuKeyCommand kind = edit                       ? MenuKeyCommand::TextEditing
                              : IsStoreChanging(command) ? MenuKeyCommand::StoreChanging
                                                         : MenuKeyCommand::Other;
  if (!RunsFromOtherWindow(kind, place) || !Enabled(command)) return Event_Skip;
  // Run once the key has been handled, as a menu click is: the command may
  // open dialogs of its own.
  wxCommandEvent run(wxEVT_MENU, command);
  run.SetEventObject(&frame_);
  wxPostEvent(&frame_, run);
  return Event_Processed;
}
