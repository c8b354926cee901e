// Edit > Copy and Edit > Select All on the pairs of the operand dialog that
// a person used last (OperandDlg::LastActive), as routed to the main view. Both are enabled only
// while that dialog is shown and lists a pair.
#pragma once

class wxEvtHandler;

// Binds the two commands and their enabling on `view`.
void BindPairCopyCommands(wxEvtHandler& view);
