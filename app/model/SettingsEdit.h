// SettingsEdit: the state of the settings dialog without its window.
//
// Starts from the settings record and follows what the person does: the
// starting capacities (each can be typed once its "Vocabulary" or "Ternary
// base" box is checked; unchecking puts back the record's value), "Keep
// these capacities fixed", the startup macro's file text, the "Run macro at
// startup" switch (which follows the file text: typing a name turns it on,
// clearing the name turns it off and disables it), and whether OK is
// offered (only after a change, and not while a capacity typed is not a
// whole number from 1 to its maximum; its note then tells the range).
#pragma once

#include "Outcome.h"
#include "Settings.h"

class SettingsEdit {
 public:
  explicit SettingsEdit(const Settings& record);

  int VocabCapacity() const { return edited_.vocabCapacity; }
  int TernaryCapacity() const { return edited_.ternaryCapacity; }
  // The capacity group: one side of it.
  enum class Side { Vocabulary, Ternary };
  // Whether the side's box is checked: its capacity can be typed.
  bool Changing(Side side) const { return Of(side).changing; }
  // The capacity's text as shown.
  const String& CapacityText(Side side) const { return Of(side).text; }
  // Empty, or why the text typed is not taken: "1 to <maximum>".
  const String& CapacityNote(Side side) const { return Of(side).note; }
  bool FixedCapacities() const { return edited_.fixedCapacities; }
  const String& MacroFile() const { return edited_.startupMacro; }
  bool RunAtStartup() const { return edited_.runStartupMacro; }
  // The switch can be used exactly while a file is named.
  bool RunEnabled() const { return edited_.startupMacro.Length() > 0; }
  bool OkEnabled() const {
    return okEnabled_ && vocab_.note.Length() == 0 && ternary_.note.Length() == 0;
  }

  // The file text as typed.
  void MacroFileTyped(const String& text);
  // A file chosen with Browse: named and switched on.
  void MacroFileChosen(const String& path);
  void RunAtStartupClicked(bool on);
  void ChangeClicked(Side side, bool on);
  void CapacityTyped(Side side, const String& text);
  void FixedClicked(bool on);

  // OK: writes the edited settings to the settings file at `path`, then
  // into `record`, the record the edit started from. When the file cannot
  // be written, the file and `record` stay as they were and the answer is a
  // WriteError naming the file and the reason.
  Outcome Commit(Settings& record, const char* path = settingsFileName) const;

 private:
  struct CapacityState {
    bool changing = false;
    String text;
    String note;
  };
  const CapacityState& Of(Side side) const { return side == Side::Vocabulary ? vocab_ : ternary_; }
  CapacityState& Of(Side side) { return side == Side::Vocabulary ? vocab_ : ternary_; }
  int& CapacityOf(Side side) {
    return side == Side::Vocabulary ? edited_.vocabCapacity : edited_.ternaryCapacity;
  }

  Settings record_;  // as the edit started
  Settings edited_;  // the record with the edits taken so far
  CapacityState vocab_;
  CapacityState ternary_;
  bool okEnabled_ = false;
};
