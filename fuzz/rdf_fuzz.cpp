// Fuzz target: the import of N-Triples and Turtle through serd.
//
// Reads the input as N-Triples and as Turtle into a store that already
// holds words. A refused input must leave the store exactly as it was; an
// accepted one is exported as N-Triples, which must read back into an empty
// store as the same tuples and export again to the same text. The words
// follow the prefixes the store keeps, which a Turtle input may add to.
#include <cstdint>
#include <sstream>

#include "DBError.h"
#include "Environment.h"
#include "FuzzSupport.h"
#include "RdfExport.h"
#include "RdfImport.h"
#include "StoreFingerprint.h"

namespace {

// The tuples that are not empty slots.
int Facts() {
  int n = 0;
  for (int i = 0; i < env.ternary->count; ++i) {
    const tuple& t = env.ternary->items[i];
    if (t.rel.value != 0 || t.left.value != 0 || t.right.value != 0) ++n;
  }
  return n;
}

void Check(const std::string& text, RdfSyntax syntax) {
  fuzz::ResetStore();
  std::istringstream words("knows\tann\tbob\n<http://e/p>\t_:b1\t\"x\"@en\n");
  env.ImportLiteral(words);
  const std::uint64_t before = StoreFingerprint();
  const TermWords termWords(TermWords::kDefaultBase, &env.prefixes);
  RdfImportResult r;
  try {
    r = ImportRdfText(text, "http://fuzz.example/in", syntax, termWords);
  } catch (const DBError&) {
    fuzz::CheckStore();
    return;  // a full store keeps what was added
  }
  fuzz::CheckStore();
  if (r.status != RdfImportResult::Status::Ok) {
    fuzz::Require(StoreFingerprint() == before && env.prefixes.Empty(),
                  "a refused document leaves the store as it was");
    fuzz::Require(r.error.line > 0 && !r.error.what.empty(), "a refusal says where and why");
    return;
  }
  std::ostringstream exported;
  ExportRdf(*env.ternary, exported, RdfSyntax::NTriples, termWords);
  // A triple of three base IRIs is the empty slot, which is not exported.
  const int tuples = Facts();
  const PrefixTable kept = env.prefixes;
  fuzz::ResetStore();
  env.prefixes = kept;
  try {
    const RdfImportResult back =
        ImportRdfText(exported.str(), "http://fuzz.example/out", RdfSyntax::NTriples, termWords);
    fuzz::Require(back.status == RdfImportResult::Status::Ok, "an export reads back");
  } catch (const DBError&) {
    return;
  }
  fuzz::CheckStore();
  fuzz::Require(Facts() == tuples, "an export reads back as as many tuples");
  std::ostringstream again;
  ExportRdf(*env.ternary, again, RdfSyntax::NTriples, termWords);
  fuzz::Require(again.str() == exported.str(), "an export reads back as the same words");
}

}  // namespace

void fuzz::TestInput(const std::string& text) {
  Check(text, RdfSyntax::NTriples);
  Check(text, RdfSyntax::Turtle);
}
