#include "SettingsEdit.h"

SettingsEdit::SettingsEdit(const Settings& record)
    : vocabCapacity_(record.vocabCapacity),
      ternaryCapacity_(record.ternaryCapacity),
      macroFile_(record.startupMacro),
      runAtStartup_(record.runStartupMacro) {}

void SettingsEdit::MacroFileTyped(const String& text) {
  macroFile_ = text;
  runAtStartup_ = RunEnabled();
  okEnabled_ = true;
}

void SettingsEdit::MacroFileChosen(const String& path) {
  macroFile_ = path;
  runAtStartup_ = true;
  okEnabled_ = true;
}

void SettingsEdit::RunAtStartupClicked(bool on) {
  runAtStartup_ = on;
  okEnabled_ = true;
}

Settings SettingsEdit::Edited(const Settings& record) const {
  Settings edited = record;
  edited.startupMacro = macroFile_;
  edited.runStartupMacro = runAtStartup_;
  return edited;
}

Outcome SettingsEdit::Commit(Settings& record, const char* path) const {
  const Settings edited = Edited(record);
  const FileWriteResult written = WriteSettings(edited, path);
  if (written) record = edited;
  return Written(written.ok, "Settings file '" + String(path) + "' could not be written",
                 written.reason);
}
