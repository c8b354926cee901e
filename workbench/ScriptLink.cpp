/*
 * Keeps one process-wide maker pointer; making a dialog forwards to it, or gives null when none is
 * installed.
 */
#include "ScriptLink.h"

namespace {
ScriptDialogMaker installedMaker = nullptr;
}  // namespace

void SetScriptDialogMaker(ScriptDialogMaker maker) { installedMaker = maker; }

bool HasScriptDialogMaker() { return installedMaker != nullptr; }

ScriptLink* MakeScriptDialog(wxWindow& parent, wxEvtHandler& view) {
  return installedMaker ? installedMaker(parent, view) : nullptr;
}
