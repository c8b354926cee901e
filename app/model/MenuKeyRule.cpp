/*
 * Decides by the command's kind alone, testing each kind against one fact about the place where
 * the key was pressed.
 */
#include "MenuKeyRule.h"

bool RunsFromOtherWindow(MenuKeyCommand command, MenuKeyPlace place) {
  switch (command) {
    case MenuKeyCommand::TextEditing:
      return !place.textEntry;
    case MenuKeyCommand::StoreChanging:
      return !place.modalDialog;
    case MenuKeyCommand::Other:
      return true;
  }
  return false;
}
