// The texts the program shows for the codes of DBError (foundation/DBError.h)
// that operators raise.
#pragma once

#include "DBError.h"

// The message shown for `code` by the operator commands; null for the
// capacity code (reported by the command as a reached capacity) and for
// codes that are never raised.
const char* DBErrorText(DBErrorCode code);
