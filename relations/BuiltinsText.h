// Conversions between tokens and texts shared by the built-in relations.
//
// Both go through the one vocabulary of the environment. WordToken may throw
// DBError 1 when a text longer than four characters needs vocabulary room
// that is not there.
#pragma once

#include "String.h"
#include "Token.h"

// The decoded text of `t` (the empty string for the empty word).
String TokenText(const token& t);

// The token of `text`, adding vocabulary entries when needed.
token WordToken(const char* text);
