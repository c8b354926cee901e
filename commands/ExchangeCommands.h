// The document's Import and Export in the exchange formats: N-Triples,
// Turtle and CSV triples beside the literal text, chosen by extension.
#pragma once

#include <string>

#include "ExchangeFormat.h"
#include "Outcome.h"
#include "SafeFile.h"
#include "String.h"
#include "TableConversion.h"

// File choice filters: every format Import reads, every format Export
// writes, and the tables Convert table reads.
extern const char* const importFilter;
extern const char* const exportFilter;
extern const char* const tableFilter;

// Adds the triples of the file at `path`, of the exchange format `format`
// (not Literal), to the store; `base` is the IRI ordinary words stand under
// (see TermWords). Ok: "<n> concrete relations imported and ready to use."
// A file that is unsound adds nothing: its error ("Syntax error in '<f>' at
// line <l>, column <c>: <what>.") is logged and shown in an error box, and
// the outcome is a FileError without a message; so is a file that cannot
// be read ("The file '<f>' could not be read: <reason>."). A full store:
// ReportCapacity("Import"), the triples added before staying. The import
// runs under a ProgressScope ("Importing '<name>'", the share of the file
// read); Cancel and memory running out put the store back as it was
// (ReportCancelled, ReportMemory). `changed` tells whether the store
// changed.
Outcome ImportExchangeFile(const String& path, ExchangeFormat format, const std::string& base,
                           bool& changed);

// Writes every triple to `path` in `format` (not Literal) through the safe
// writer.
FileWriteResult ExportExchangeFile(const String& path, ExchangeFormat format,
                                   const std::string& base);

// Convert table for a CSV table (see ConvertTableFile): the first record is
// the header, every later one a row; cells may be quoted. A table that is
// not sound CSV converts nothing: its error is logged and shown in an error
// box, and the outcome is a FileError without a message.
Outcome ConvertCsvTableFile(const String& path, int& count, const NameColumns& nameColumns);
