// The program's one diagnostic channel.
//
// Every layer writes whole lines, each ended by '\n', to logStream(). Until a
// program opens the log file (OpenLogFile) or a test redirects it
// (RedirectLog), the stream discards everything, so library code may log
// unconditionally. Single-threaded: the user-interface thread owns it.
#pragma once

#include <ostream>

#include "FoundationExport.h"

// The current log stream; never null, valid until the next Open/Redirect.
NOREK_FOUNDATION_API std::ostream& logStream();

// Opens `path` for writing, truncating it, and makes it the log stream.
// Returns false (and keeps discarding) when the file cannot be opened.
NOREK_FOUNDATION_API bool OpenLogFile(const char* path);

// Makes `target` the log stream without owning it; nullptr restores the
// file opened by OpenLogFile, or the discarding stream when none is open.
// The caller keeps `target` alive while it is the log stream.
NOREK_FOUNDATION_API void RedirectLog(std::ostream* target);
