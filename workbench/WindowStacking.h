// Keeping the workbench dialogs above the main window.
//
// A dialog made with the main window as parent is marked as belonging to
// it (transient for it), so a window manager keeps it above that window:
// when the main window is clicked, and when a message box or another modal
// dialog of the main window comes up. A window manager learns that mark
// only for an owner it already manages; the dialogs the view opens before
// the main window is first shown must be marked again once it is.
#pragma once

class wxTopLevelWindow;

// Marks `dialog` as belonging to `owner` anew, so that a window manager
// that saw the mark before `owner` was on the screen learns it now.
void MarkAsBelongingTo(wxTopLevelWindow& dialog, wxTopLevelWindow& owner);
