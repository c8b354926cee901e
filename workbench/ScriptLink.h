// ScriptLink: what the main view needs of the script dialog.
//
// The script dialog lives in the application shell, which depends on the
// workbench and not the other way round. The shell installs a maker once at
// start-up; the view calls it for the command "Script dialog" and from then
// on reaches the dialog only through this interface.
//
// Ownership: the view owns the dialog it made. The link object is the
// dialog window itself (the shell's dialog class derives from both
// wxDialog and ScriptLink), so the view ends both by destroying Window().
// The dialog posts UM_SCRIPT_RESULT and UM_SCRIPT_CLOSED (UserMessages.h)
// to the view it was made for and never destroys itself.
#pragma once

#include <wx/dialog.h>

#include "String.h"

class DatabaseDocument;
struct Statement;

class ScriptLink {
 public:
  virtual ~ScriptLink() = default;

  // The dialog window: placed and shown by the view after the maker made
  // it, destroyed by the view when it has closed or when the view ends.
  virtual wxDialog& Window() = 0;
  // The decoder's current statement: its result, lastCommand, fileName
  // and changed mark after the last Apply.
  virtual const Statement& CurrentStatement() const = 0;
  // The script as typed, which titles the operand dialog that shows the
  // result.
  virtual String Text() const = 0;
  // The document whose unsaved work the script's opens ask about; the view
  // names it once it has made the dialog, and it outlives the dialog. A
  // link that runs no statements has nothing to ask.
  virtual void UseDatabase(DatabaseDocument&) {}
};

// Makes a script dialog, not yet shown, as a child of `parent`, posting its
// messages to `view`.
using ScriptDialogMaker = ScriptLink* (*)(wxWindow& parent, wxEvtHandler& view);

// Installs the maker (null removes it). Until one is installed the command
// "Script dialog" opens nothing.
void SetScriptDialogMaker(ScriptDialogMaker maker);

// Whether a maker is installed.
bool HasScriptDialogMaker();

// A new script dialog from the installed maker; null when none is installed.
ScriptLink* MakeScriptDialog(wxWindow& parent, wxEvtHandler& view);
