// Outcome: what a command did, for the front end that gave it to present.
//
// Commands log what they do themselves but show nothing: they answer how
// they ended and the text they have for the person. The program shows that
// text in a message box, the command line as a line on standard error; an
// empty `message` shows nothing (a cancelled file choice, a command with
// nothing to report).
#pragma once

#include "String.h"

struct Outcome {
  enum class Kind {
    Ok,               // done; `message` reports the result
    Refused,          // the decoder refused a token: "Error decoding '<token>'"
    Capacity,         // a capacity of the store was reached; the work stopped
    OperatorRefusal,  // an operator refused its operands; its DBError text
    FileError,        // a file could not be read
    WriteError,       // a file could not be written; the message names it and why
    Memory,           // memory ran out; the work stopped, the store as it was
    Cancelled,        // the person stopped the work; the store as it was, no message
  };

  Kind kind = Kind::Ok;
  String message;

  bool Succeeded() const { return kind == Kind::Ok; }
  // Whether the message tells of a failure of the store, an operator or a
  // write, which is shown as an error; every other message is shown as
  // information.
  bool IsError() const {
    return kind == Kind::Capacity || kind == Kind::OperatorRefusal || kind == Kind::WriteError ||
           kind == Kind::Memory;
  }
};

// The outcome of writing a file: nothing to tell when it was written,
// otherwise a WriteError with `failure` and the reason.
inline Outcome Written(bool written, const String& failure, const String& reason) {
  if (written) return {};
  return {Outcome::Kind::WriteError, failure + ": " + reason};
}

// Logs "Database capacity has been reached. '" + `what` + "' interrupted."
// and answers it as a Capacity outcome.
Outcome ReportCapacity(const String& what);
// Logs "Not enough memory: '" + `what` + "' interrupted." and answers it as
// a Memory outcome. For a std::bad_alloc caught where the command `what`
// catches DBError, after the store was put back as the command found it.
Outcome ReportMemory(const String& what);
// Logs "'" + `what` + "' cancelled" and answers Cancelled().
Outcome ReportCancelled(const String& what);
