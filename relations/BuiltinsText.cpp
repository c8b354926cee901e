#include "BuiltinsText.h"

#include "Environment.h"

String TokenText(const token& t) { return env.vocab->Decode(t); }

token WordToken(const char* text) { return env.vocab->Encode(text); }
