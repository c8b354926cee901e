/*
 * Starts with no stream, so everything is dropped until SetLog.
 */
#include "Logfile.h"

Logfile logg{nullptr};

void SetLog(std::ostream& log) { logg.stream = &log; }
