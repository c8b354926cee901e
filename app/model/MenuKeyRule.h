// MenuKeyRule: whether a key of the main menu pressed in another window of
// the program (an operand, operator, script or pair dialog) runs its
// command there, as it does in the main window.
#pragma once

// What the command does, as far as the rule cares.
enum class MenuKeyCommand {
  TextEditing,    // the Edit menu: cut, copy, paste, undo, select all
  StoreChanging,  // replaces the store or adds to it (New, Open, Import)
  Other,          // save, print, the workbench and help commands
};

// Where the key was pressed.
struct MenuKeyPlace {
  bool modalDialog = false;  // in a dialog that waits for an answer
  bool textEntry = false;    // the keyboard is in a text field
};

// True when the command runs. A text field keeps its own editing keys, and
// a dialog that waits for an answer (a pair dialog working on a relation of
// the store) never has the store replaced under it; everything else acts as
// the menu would.
bool RunsFromOtherWindow(MenuKeyCommand command, MenuKeyPlace place);
