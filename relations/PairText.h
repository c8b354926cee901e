// Writing the pairs of a result as text lines, the way the command line
// prints them.
#pragma once

#include <ostream>

#include "BinaryRelation.h"

// Writes one line per pair of the generator `result`: the left word, a
// tab, the right word, a line end; pairs whose left value is the null token
// are left out. The words of a temporary relation are decoded a block of
// pairs at a time, the two halves of a block on two threads when sharing is
// on (see Parallel.h); the text is the same either way.
void WritePairLines(const BinaryRelation& result, std::ostream& out);
