// Finding the rows of an operand dialog's pair list that hold a word, as
// when a node of its graph is clicked.
#pragma once

#include <cstddef>
#include <vector>

#include "String.h"

class PairRows;

// The indices, ascending, of the rows of `rows` whose left or right word is
// `word`. Rows are decoded only up to the first that holds the word; from
// there on the rows are compared by their tokens (Vocab::Equal), so a list
// of a million pairs is searched without decoding it. None when no row
// holds the word.
std::vector<std::size_t> RowsHolding(const PairRows& rows, const String& word);
