// Drawing of the group callout of one operand dialog on the main view.
//
// The view calls this on every paint for each operand dialog, in its list
// order. The members and positions come from GroupCalloutModel; this part
// measures texts and windows and draws through the canvas: a darkgreen box
// and pointer triangle outlined in white, the tip touching the dialog's
// right edge at the selected row, and the member texts in white.
#pragma once

#include "Canvas.h"

class Exec;
class wxDataViewListCtrl;
class wxWindow;

// Draws nothing unless `relation` is set and its visible row `selectedRow`
// names a group. `view` is the window the canvas draws on; `dialog` is the
// operand dialog showing `relation` in `pairList`.
void DrawGroupCallout(Canvas& canvas, const wxWindow& view, const wxWindow& dialog,
                      const wxDataViewListCtrl& pairList, const Exec* relation, int selectedRow);
