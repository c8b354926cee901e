// The help library's log sink.
//
// `logg` writes to the stream handed over by SetLog; until then (and while
// the stream pointer is null) everything written to it is dropped. The sink
// does not own the stream: the program keeps it alive for as long as the
// library may log. Used on the user-interface thread only.
#pragma once

#include <ostream>

#include "String.h"

struct Logfile {
  std::ostream* stream;  // not owned; null: output is dropped

  template <class T>
  Logfile& operator<<(const T& value) {
    if (stream) *stream << value;
    return *this;
  }
};

extern Logfile logg;

// Makes `log` the stream behind `logg`.
void SetLog(std::ostream& log);
