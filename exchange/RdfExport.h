// Export of the ternary base as RDF through serd's writer: N-Triples, or
// Turtle with the database's prefixes (those of TermWords) and the base as
// the empty prefix.
//
// Every tuple (relation, left, right) becomes the triple (left, relation,
// right), each word the term TermWords gives it; empty slots (all three
// words empty) are left out.
#pragma once

#include <ostream>

#include "RdfImport.h"
#include "SafeFile.h"
#include "TermWords.h"

class Ternary;
struct SerdEnvImpl;
struct SerdWriterImpl;

// Writes triples of words as RDF to a stream, one at a time; the document
// is complete once the writer is finished or destroyed.
class RdfTripleWriter {
 public:
  // `os` and `words` must outlive the writer.
  RdfTripleWriter(std::ostream& os, RdfSyntax syntax, const TermWords& words);
  ~RdfTripleWriter();
  RdfTripleWriter(const RdfTripleWriter&) = delete;
  RdfTripleWriter& operator=(const RdfTripleWriter&) = delete;

  // Writes the triple (left, relation, right) of the words.
  void Write(const std::string& left, const std::string& relation, const std::string& right);
  // Ends the document.
  void Finish();

 private:
  const TermWords& words_;
  SerdEnvImpl* env_ = nullptr;
  SerdWriterImpl* writer_ = nullptr;
  RdfTerm terms_[3];
};

// Tuples whose words the exporters warm at once (WarmBatch).
constexpr int kWarmBatch = 64;
// Brings into the cache the vocabulary entries of the words of tuples
// `from` to `from` + kWarmBatch - 1 (those that exist), before they are
// decoded in order.
void WarmBatch(const Ternary& ternary, int from);

// Writes every tuple of `ternary` to `os`.
void ExportRdf(const Ternary& ternary, std::ostream& os, RdfSyntax syntax, const TermWords& words);

// Writes the file at `path` through the safe writer.
FileWriteResult ExportRdfFile(const Ternary& ternary, const char* path, RdfSyntax syntax,
                              const TermWords& words);
