// The state of the edit and save dialogs of the operand dialog, apart from
// their controls, so that their rules hold without a display.
#pragma once

#include "String.h"

// The edit dialog's pair and whether either of its two edits changed.
// A text written into an edit counts as a change of that edit when it is
// not empty, also when the program wrote it: showing a pair already marks
// it changed unless both its texts are empty.
struct EditPairState {
  String leftText;
  String rightText;
  bool changed = false;

  // The two texts were written into their edits.
  void TextsShown();
  // The person changed the text of one of the edits.
  void TextEdited();
};

// The save dialog's name and whether its OK button may be pressed. OK
// starts disabled, even with a proposed name; each edit enables it exactly
// when the name is not empty.
struct SaveNameState {
  String name;
  bool okEnabled = false;

  // The edit now holds `text`.
  void NameEdited(const String& text);
};
