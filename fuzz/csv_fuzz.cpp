// Fuzz target: CSV triples and CSV tables, read through libcsv.
//
// A refused input leaves the store as it was; accepted triples export as
// CSV that reads back as the same words; the input as a table converts
// through the command or is refused without a change to the store.
#include <cstdint>
#include <sstream>

#include "CsvTriples.h"
#include "DBError.h"
#include "Environment.h"
#include "ExchangeCommands.h"
#include "FuzzSupport.h"
#include "StoreFingerprint.h"

namespace {

std::string Dump() {
  std::ostringstream out;
  env.Dump(out);
  return out.str();
}

}  // namespace

void fuzz::TestInput(const std::string& text) {
  fuzz::ResetStore();
  std::istringstream words("knows\tann\tbob\n");
  env.ImportLiteral(words);
  const std::uint64_t before = StoreFingerprint();
  std::istringstream in(text);
  CsvImportResult r;
  try {
    r = ImportCsvTriples(in, "in.csv");
  } catch (const DBError&) {
    r.status = CsvImportResult::Status::Unreadable;  // a full store: nothing to compare
  }
  fuzz::CheckStore();
  if (r.status == CsvImportResult::Status::Unsound) {
    fuzz::Require(StoreFingerprint() == before, "refused CSV leaves the store as it was");
    fuzz::Require(r.error.line > 0 && !r.error.what.empty(), "a refusal says where and why");
  } else if (r.status == CsvImportResult::Status::Ok) {
    const std::string stored = Dump();
    std::ostringstream exported;
    ExportCsv(*env.ternary, exported);
    env.Empty();
    std::istringstream back(exported.str());
    bool full = false;
    try {
      fuzz::Require(ImportCsvTriples(back, "out.csv").status == CsvImportResult::Status::Ok,
                    "exported CSV reads back");
    } catch (const DBError&) {
      full = true;
    }
    fuzz::CheckStore();
    fuzz::Require(full || Dump() == stored, "exported CSV reads back as the same words");
  }

  fuzz::ResetStore();
  fuzz::WriteFile("table.csv", text);
  const std::uint64_t empty = StoreFingerprint();
  {
    fuzz::FileGuard guard;
    int count = 0;
    const Outcome converted = ConvertCsvTableFile("table.csv", count, KeepHeaderNames);
    if (converted.kind == Outcome::Kind::FileError)
      fuzz::Require(StoreFingerprint() == empty, "a refused table converts nothing");
  }
  fuzz::CheckStore();
}
