// Triples as three-column CSV: relation, left word, right word.
//
// Export writes the header row `relation,left,right`, then one row per tuple
// (empty slots as `,,`), each field quoted as RFC 4180 asks, rows ended by
// CR LF. Import takes every row of three fields as a triple; a first row of
// exactly `relation,left,right` is the header and is passed over. All or
// nothing: a row of another number of fields or a CSV fault adds nothing
// and tells where it is; a full store stops the import with DBError, the
// triples added before staying.
#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "ExchangeError.h"
#include "SafeFile.h"

class Ternary;

struct CsvImportResult {
  enum class Status { Ok, Unreadable, Unsound };
  Status status = Status::Ok;
  long triples = 0;
  std::string reason;   // why the file could not be read (Unreadable)
  ExchangeError error;  // where it is unsound (Unsound)
};

// Adds the triples of the CSV text `in`, named `name` in errors.
CsvImportResult ImportCsvTriples(std::istream& in, const std::string& name);
// Adds the triples of the CSV file at `path`.
CsvImportResult ImportCsvFile(const std::string& path);

// Writes the header and every tuple of `ternary` to `os`.
void ExportCsv(const Ternary& ternary, std::ostream& os);
// Writes the file at `path` through the safe writer.
FileWriteResult ExportCsvFile(const Ternary& ternary, const char* path);

// The header row of triples, without its line end.
constexpr const char* kCsvTripleHeader = "relation,left,right";
