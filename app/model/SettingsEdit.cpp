/*
 * Follows the settings dialog's edits on edited_, a copy of the record. Capacity text is taken
 * only when CapacityIn finds it in range, and macro edits set the name and the run switch
 * together. Every handler offers OK, and Commit hands edited_ to the caller's record only after
 * the file is written.
 */
#include "SettingsEdit.h"

#include <cstdlib>
#include <string>

namespace {

// The whole number `text` stands for when it is one from 1 to `max`, else 0.
int CapacityIn(const String& text, int max) {
  const std::string digits(static_cast<const char*>(text));
  // Digits only, so "-5" or " 5" give 0, and at most nine of them, so strtol's result always fits
  // an int.
  if (digits.empty() || digits.size() > 9 ||
      digits.find_first_not_of("0123456789") != std::string::npos)
    return 0;
  const long value = std::strtol(digits.c_str(), nullptr, 10);
  // For example, "16000001" with max 16000000 gives 0, which callers read as refused.
  return value >= 1 && value <= max ? static_cast<int>(value) : 0;
}

}  // namespace

// record_ stays as given, so ChangeClicked can restore the value of a capacity that is unchecked.
SettingsEdit::SettingsEdit(const Settings& record) : record_(record), edited_(record) {
  vocab_.text = String(record.vocabCapacity);
  ternary_.text = String(record.ternaryCapacity);
}

void SettingsEdit::ChangeClicked(Side side, bool on) {
  CapacityState& state = Of(side);
  state.changing = on;
  if (!on) {
    // The record's value again, as if never typed.
    const int recorded = side == Side::Vocabulary ? record_.vocabCapacity : record_.ternaryCapacity;
    CapacityOf(side) = recorded;
    state.text = String(recorded);
    state.note = String();
  }
  okEnabled_ = true;
}

void SettingsEdit::CapacityTyped(Side side, const String& text) {
  CapacityState& state = Of(side);
  const int max = side == Side::Vocabulary ? maxVocabCapacity : maxTernaryCapacity;
  state.text = text;
  const int value = CapacityIn(text, max);
  // A refused text stays shown and edited_ keeps the last value taken; its note withholds OK until
  // the text is corrected or the box unchecked.
  if (value == 0) {
    state.note = "1 to " + String(max);
  } else {
    state.note = String();
    CapacityOf(side) = value;
  }
  okEnabled_ = true;
}

void SettingsEdit::FixedClicked(bool on) {
  edited_.fixedCapacities = on;
  okEnabled_ = true;
}

void SettingsEdit::MacroFileTyped(const String& text) {
  edited_.startupMacro = text;
  // This comes after the name is stored, since RunEnabled reads the new name.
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
  // A failed write leaves record as it was.
  if (written) record = edited_;
  return Written(written.ok, "Settings file '" + String(path) + "' could not be written",
                 written.reason);
}
