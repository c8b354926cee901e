// The menu bar, toolbar and accelerators of the main window.
#pragma once

#include <wx/accel.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <vector>

#include "RecentFileList.h"

// Builds the menu bar. The recent-file entries of `history` are shown in
// the File menu above "E&xit".
wxMenuBar* BuildMenuBar(RecentFileList& history);

// Adds the buttons New, Open, Save | Cut, Copy, Paste | Print, About to the
// frame's toolbar, with tool tips and status-bar prompts.
void FillToolBar(wxToolBar& toolbar);

// The keys that have no menu entry of their own: the second keys of Cut,
// Copy, Paste and Undo, and F6 / Shift+F6 for the pane keys.
wxAcceleratorTable ExtraAccelerators();
// The same keys one by one.
std::vector<wxAcceleratorEntry> ExtraAcceleratorEntries();
