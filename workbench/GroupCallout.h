// Drawing of the group callout of one operand dialog on the main view.
//
// The view calls this on every paint for each operand dialog, in its list
// order. The members and positions come from GroupCalloutModel; this part
// measures texts and windows and draws through the canvas: a darkgreen box
// and pointer triangle outlined in white, the tip touching the dialog's
// right edge at the selected row, and the member texts in white.
#pragma once

#include "Canvas.h"

class OperandDlg;
class wxWindow;

// Draws nothing unless `dialog` shows a relation and its selected row names
// a group. `view` is the window the canvas draws on.
void DrawGroupCallout(Canvas& canvas, const wxWindow& view, const OperandDlg& dialog);
