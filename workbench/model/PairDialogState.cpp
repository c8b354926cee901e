/*
 * Keeps the edit dialog's change flag and the save dialog's OK state in step with their texts.
 */
#include "PairDialogState.h"

void EditPairState::TextsShown() {
  if (leftText.Length() > 0 || rightText.Length() > 0) changed = true;
}

void EditPairState::TextEdited() { changed = true; }

void SaveNameState::NameEdited(const String& text) {
  name = text;
  okEnabled = name.Length() > 0;
}
