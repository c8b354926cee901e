#include "SettingsEdit.h"

SettingsEdit::SettingsEdit(const Settings& record) : edited_(record) {}

void SettingsEdit::MacroFileTyped(const String& text) {
  edited_.startupMacro = text;
  edited_.runStartupMacro = RunEnabled();
  okEnabled_ = true;
}

void SettingsEdit::MacroFileChosen(const String& path) {
  edited_.startupMacro = path;
  edited_.runStartupMacro = true;
  okEnabled_ = true;
}

void SettingsEdit::RunAtStartupClicked(bool on) {
  edited_.runStartupMacro = on;
  okEnabled_ = true;
}

Outcome SettingsEdit::Commit(Settings& record, const char* path) const {
  const FileWriteResult written = WriteSettings(edited_, path);
  if (written) record = edited_;
  return Written(written.ok, "Settings file '" + String(path) + "' could not be written",
                 written.reason);
}
