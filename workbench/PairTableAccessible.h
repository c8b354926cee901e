// The accessible object of the pair table: a table of the host's rows and
// two columns, with selection, whose cells are made when a client asks for
// one and kept in a bounded cache, so that a client reading a few cells of
// a million rows makes a few objects. The table manages its descendants:
// the accessibility bus does not walk its cells on its own.
#pragma once

#include <gtk/gtk.h>

// The type to give the pair table's widget class as its accessible type.
GType PairTableAccessibleType();

// Drops the cached cells (the rows were replaced) and tells listeners.
void PairTableAccessibleRowsReset(AtkObject* table);
// Tells listeners that the selection changed.
void PairTableAccessibleSelectionChanged(AtkObject* table);
