// Drives an operand dialog's pair list as a person does: the mouse and key
// events go to its GTK table as the display server would send them.
#pragma once

#include <gtk/gtk.h>

#include <cstddef>

class PairListCtrl;

// A click on `row` (shown on the screen) with modifiers `mods`; a double
// click presses twice and then sends the double press.
void ClickPairRow(const PairListCtrl& list, std::size_t row, guint mods = 0);
void DoubleClickPairRow(const PairListCtrl& list, std::size_t row);
void ClickPairHeader(const PairListCtrl& list, unsigned column);
// A key press on the table, which has the keyboard.
void PressPairKey(const PairListCtrl& list, guint keyval, guint mods = 0);
