// CsvReader: the records of a CSV file (RFC 4180), read through libcsv.
//
// Fields are separated by commas; a field in double quotes may hold commas,
// line ends and doubled quotes (a quote each). Records end with CR LF, LF or
// CR; empty lines are passed over; blanks are part of a field, never
// trimmed. The input is read a line at a time and never held whole.
//
// libcsv tells neither the line nor the column of a fault, only how far
// into the text it was given it got; feeding it one line at a time gives
// the line, and that distance the column. Faults: a quote inside an
// unquoted field, anything but a separator or the record's end after a
// closing quote, a quoted field still open at the end of the input, a NUL
// byte, and a record whose number of fields is not the one asked for.
#pragma once

#include <exception>
#include <functional>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "ExchangeError.h"

class CsvReader {
 public:
  // Receives each record's fields and the line it began on; answers false
  // to stop the reading (Read then answers false with an empty error.what).
  // An exception it throws stops the reading and leaves Read once libcsv is
  // done with the input.
  using RecordSink = std::function<bool(std::vector<std::string>& fields, long line)>;

  // `name` names the input in errors; `fields` is the number of fields
  // every record must have, or 0 for any number.
  CsvReader(std::string name, std::size_t fields);

  // Reads every record of `in`; false with `error` set when the input is
  // unsound or the sink stopped the reading.
  bool Read(std::istream& in, const RecordSink& sink);

  ExchangeError error;

 private:
  static void OnField(void* text, std::size_t size, void* self);
  static void OnRecordEnd(int terminator, void* self);
  // Checks the record just ended and hands it to the sink.
  void EndRecord();
  void Fail(long line, long column, std::string what);

  std::size_t expected_;
  const RecordSink* sink_ = nullptr;
  std::vector<std::string> fields_;
  std::string line_;     // the line being fed
  long lineNumber_ = 0;  // its number
  long recordLine_ = 1;  // where the record being read began
  bool nulInField_ = false;
  bool failed_ = false;
  std::exception_ptr failure_;  // thrown by the sink, to be thrown again
};

// Appends `field` to `out` as one CSV field: as it is, or in double quotes
// with every quote doubled when it holds a comma, a quote or a line end, or
// begins or ends with a blank or a tab (which other readers may trim).
void AppendCsvField(std::string_view field, std::string& out);
