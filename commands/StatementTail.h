// StatementTail: the last tokens of a text, as a person typed them, to say
// where a statement broke off when the decoder refused the ';' that the
// script dialog appends.
#pragma once

#include "String.h"

// The end of `text` from the start of its `count`-th token from the end,
// as typed (inner spacing kept, trailing white space dropped). A token is
// a quoted literal, a run of letters, digits, '_' and '.', or any other
// single character. Empty for a text of white space only.
String StatementTail(const String& text, int count = 2);
