// SettingsEdit: the state of the settings dialog without its window.
//
// Starts from the settings record and follows what the person does: the
// startup macro's file text, the "Run macro at startup" switch (which
// follows the file text: typing a name turns it on, clearing the name turns
// it off and disables it), and whether OK is offered (only after a change).
// The capacities are shown and never changed here.
#pragma once

#include "Outcome.h"
#include "Settings.h"

class SettingsEdit {
 public:
  explicit SettingsEdit(const Settings& record);

  int VocabCapacity() const { return edited_.vocabCapacity; }
  int TernaryCapacity() const { return edited_.ternaryCapacity; }
  const String& MacroFile() const { return edited_.startupMacro; }
  bool RunAtStartup() const { return edited_.runStartupMacro; }
  // The switch can be used exactly while a file is named.
  bool RunEnabled() const { return edited_.startupMacro.Length() > 0; }
  bool OkEnabled() const { return okEnabled_; }

  // The file text as typed.
  void MacroFileTyped(const String& text);
  // A file chosen with Browse: named and switched on.
  void MacroFileChosen(const String& path);
  void RunAtStartupClicked(bool on);

  // OK: writes the edited settings to the settings file at `path`, then
  // into `record`, the record the edit started from. When the file cannot
  // be written, the file and `record` stay as they were and the answer is a
  // WriteError naming the file and the reason.
  Outcome Commit(Settings& record, const char* path = settingsFileName) const;

 private:
  Settings edited_;  // the record with the edited startup macro
  bool okEnabled_ = false;
};
