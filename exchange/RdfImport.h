// Import of RDF files (N-Triples and Turtle) into the store, through serd.
//
// Each RDF triple (subject, predicate, object) becomes the tuple (relation
// = predicate, left = subject, right = object), every term the word
// TermWords gives it. The file is read as a stream, a page at a time.
//
// All or nothing: when the file is unsound (a syntax error, a NUL byte
// outside a literal, bytes that are not UTF-8, an undefined prefix) nothing it held stays in
// the store, and the error tells the file, line, column and what was
// expected. The prefixes a Turtle file declares are kept with the
// database's words (TermWords::Prefixes), unless a word in the store would
// change its meaning; an unsound file keeps none. A full store stops the import with DBError like
// the literal import: the triples added before stay.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ExchangeError.h"
#include "TermWords.h"

enum class RdfSyntax { NTriples, Turtle };

struct RdfImportResult {
  enum class Status { Ok, Unreadable, Unsound };
  Status status = Status::Ok;
  long triples = 0;     // triples added to the store
  std::string reason;   // why the file could not be read (Unreadable)
  ExchangeError error;  // where it is unsound (Unsound)
};

// Adds the triples of the file at `path`. DBError propagates from a full
// store, WorkCancelled when the person stops the work (each triple is a
// unit of the work meter); the triples added before stay, for the caller's
// checkpoint to undo. When `bytesRead` is given, it counts the bytes of the
// file read so far, for a progress report.
RdfImportResult ImportRdfFile(const std::string& path, RdfSyntax syntax, const TermWords& words,
                              std::int64_t* bytesRead = nullptr);

// Adds the triples of `text`, named `name` in errors and used as the base of
// relative IRIs (a Turtle file's own address).
RdfImportResult ImportRdfText(const std::string& text, const std::string& name, RdfSyntax syntax,
                              const TermWords& words);
