/*
 * Carries out Import, Export and Convert table for the exchange formats and answers each as an
 * Outcome; apart from a refused or unreadable file, which it shows in an error box itself, it
 * leaves presenting to the front end. Import reads CSV through ImportCsvTriples and N-Triples or
 * Turtle through ImportRdfFile, and copies each importer's status, reason, error and count into
 * shared locals so one report follows the try block. A StoreCheckpoint taken before any work lets
 * running out of memory and Cancel put the store back, while a full store keeps what was added.
 * Convert table reads the CSV header once, lets the caller name the columns, then rewinds and
 * reads the whole file again to append tuples.
 */
#include "ExchangeCommands.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <vector>

#include "CsvReader.h"
#include "CsvTriples.h"
#include "DBError.h"
#include "Environment.h"
#include "Log.h"
#include "MacroCommands.h"
#include "Progress.h"
#include "Prompter.h"
#include "RdfExport.h"
#include "RdfImport.h"
#include "StoreCheckpoint.h"

const char* const importFilter =
    "Triples (*.txt;*.nt;*.ttl;*.csv)|*.txt;*.nt;*.ttl;*.csv|Text files (*.txt)|*.txt|"
    "N-Triples (*.nt)|*.nt|Turtle (*.ttl)|*.ttl|CSV files (*.csv)|*.csv||";
const char* const exportFilter =
    "Text files (*.txt)|*.txt|N-Triples (*.nt)|*.nt|Turtle (*.ttl)|*.ttl|CSV files (*.csv)|*.csv||";
const char* const tableFilter =
    "Tables (*.txt;*.csv)|*.txt;*.csv|Text files (*.txt)|*.txt|CSV files (*.csv)|*.csv||";

namespace {

// Logs and shows the message itself, then answers a FileError with an empty message, which the
// front end does not show, so the person sees the message once.
Outcome Refused(const std::string& message) {
  logStream() << message << '\n';
  prompter().Message(message.c_str(), Prompter::Icon::Error);
  return {Outcome::Kind::FileError, String()};
}

}  // namespace

Outcome ImportExchangeFile(const String& path, ExchangeFormat format, const std::string& base,
                           bool& changed) {
  const std::string file = static_cast<const char*>(path);
  // The Ok message reports the growth in relations from here, not the number of triples read.
  const int before = env.RelationCount();
  // Taken before anything is added, so Restore can return the store to the state it had before
  // this import.
  StoreCheckpoint checkpoint;
  bool unreadable = false, unsound = false;
  std::string reason;
  ExchangeError error;
  long triples = 0;
  const String progressName = "Importing '" + path.SplitPath(false) + "'";
  try {
    if (format == ExchangeFormat::Csv) {
      std::ifstream in(file, std::ios::binary);
      CsvImportResult r;
      // A file that will not open becomes an Unreadable result carrying the errno text, so it
      // leaves through the same report as an importer's own Unreadable status.
      if (!in.is_open()) {
        r.status = CsvImportResult::Status::Unreadable;
        r.reason = std::strerror(errno);
      } else {
        ProgressScope progress(progressName, ReadFraction(in));
        r = ImportCsvTriples(in, file);
      }
      unreadable = r.status == CsvImportResult::Status::Unreadable;
      unsound = r.status == CsvImportResult::Status::Unsound;
      reason = r.reason;
      error = r.error;
      triples = r.triples;
    } else {
      const TermWords words(base, &env.prefixes);
      std::error_code sizeUnknown;
      // The error_code overload does not throw: when the size cannot be read, sizeUnknown is set,
      // and the callback then answers -1.0, as it does for an empty file, instead of dividing by
      // the size.
      const auto size = std::filesystem::file_size(file, sizeUnknown);
      std::int64_t bytesRead = 0;
      ProgressScope progress(progressName, [&] {
        // bytesRead is advanced through the address given to ImportRdfFile below; after 500 bytes
        // of a 2000-byte file this answers 0.25.
        return sizeUnknown || size == 0 ? -1.0 : static_cast<double>(bytesRead) / size;
      });
      const RdfImportResult r = ImportRdfFile(
          file, format == ExchangeFormat::Turtle ? RdfSyntax::Turtle : RdfSyntax::NTriples, words,
          &bytesRead);
      unreadable = r.status == RdfImportResult::Status::Unreadable;
      unsound = r.status == RdfImportResult::Status::Unsound;
      reason = r.reason;
      error = r.error;
      triples = r.triples;
    }
  } catch (const DBError&) {
    changed = checkpoint.Changed();
    return ReportCapacity("Import");
  } catch (const std::bad_alloc&) {
    checkpoint.Restore();
    changed = checkpoint.Changed();
    return ReportMemory("Import");
  } catch (const WorkCancelled&) {
    checkpoint.Restore();
    changed = checkpoint.Changed();
    return ReportCancelled("Import");
  }
  // Set on every path that reaches here, including the unreadable and unsound returns just below.
  changed = checkpoint.Changed();
  if (unreadable) return Refused("The file '" + file + "' could not be read: " + reason + ".");
  if (unsound) return Refused(error.Message() + " Nothing was imported.");
  logStream() << NameOf(format) << " file '" << file << "' imported with " << triples
              << " triples\n";
  return {Outcome::Kind::Ok,
          String(env.RelationCount() - before) + " concrete relations imported and ready to use."};
}

FileWriteResult ExportExchangeFile(const String& path, ExchangeFormat format,
                                   const std::string& base) {
  // CSV export takes no base; only the RDF syntaxes build TermWords from the base and the
  // prefixes.
  if (format == ExchangeFormat::Csv) return ExportCsvFile(*env.ternary, path);
  const TermWords words(base, &env.prefixes);
  return ExportRdfFile(*env.ternary, path,
                       format == ExchangeFormat::Turtle ? RdfSyntax::Turtle : RdfSyntax::NTriples,
                       words);
}

Outcome ConvertCsvTableFile(const String& path, int& count, const NameColumns& nameColumns) {
  // Zeroed first so every early return leaves 0.
  count = 0;
  const std::string file = static_cast<const char*>(path);
  std::ifstream in(file, std::ios::binary);
  if (!in.is_open()) return {Outcome::Kind::FileError, String()};
  logStream() << "Text file '" << path.SplitExt(false) << "' opened for conversion\n";
  std::vector<std::string> header;
  CsvReader headerReader(file, 0);
  // The callback copies the first record and returns false to stop the read, so a false answer
  // alone is no failure; only a nonempty error.what refuses.
  if (!headerReader.Read(in,
                         [&](std::vector<std::string>& f, long) {
                           header = f;
                           return false;
                         }) &&
      !headerReader.error.what.empty())
    return Refused(headerReader.error.Message() + " Nothing was converted.");
  List<String> names;
  {
    List<String>::Iter at(names.Detach());
    // Columns past maxTableColumns get no name, so the row loop below never relates their cells.
    for (std::size_t i = 0; i < header.size() && i < maxTableColumns; ++i)
      at.InsertBefore(String(header[i].c_str()));
  }
  bool includeFirstRow = false;
  // The caller may edit the names and set includeFirstRow; declining returns an empty Ok outcome
  // before the store is touched.
  if (!nameColumns(names, includeFirstRow)) return {};
  logStream() << "... relation names: ";
  names.Print(logStream());
  // Clears the flags the header pass may have left, which would otherwise stop the rewind and the
  // second read.
  in.clear();
  in.seekg(0);
  StoreCheckpoint checkpoint;
  CsvReader reader(file, 0);
  bool read = false;
  int named = 0;
  try {
    Vocab& vocab = *env.vocab;
    std::vector<token> relations;
    for (List<String>::Iter n(names); !n.AtEnd(); n.Next()) {
      // One token per name in column order, so relations[j] belongs to column j.
      relations.push_back(vocab.Encode(n.Get()));
      if (n.Get().Length() != 0) ++named;
    }
    bool first = true;
    read = reader.Read(in, [&](std::vector<std::string>& cells, long) {
      // The first record is the header and becomes a row only when the caller asked for it.
      const bool skip = first && !includeFirstRow;
      first = false;
      if (skip) return true;
      // The row's key is its first cell that is not empty; each later cell
      // of a named column relates the key to it.
      token key{};
      // Cells past the last named column are ignored; a row x,y,z under relations k,p,q appends
      // (p,x,y) and (q,x,z), with k unused because its cell became the key.
      for (std::size_t j = 0; j < cells.size() && j < relations.size(); ++j) {
        const token cell = vocab.Encode(cells[j].c_str());
        if (key.value == 0)
          key = cell;
        else if (relations[j].value != 0)
          env.ternary->Append(tuple{relations[j], key, cell});
      }
      return true;
    });
  } catch (const DBError&) {
    return ReportCapacity("Convert");
  }
  // A malformed record undoes the rows appended before it.
  if (!read) {
    checkpoint.Restore();
    return Refused(reader.error.Message() + " Nothing was converted.");
  }
  // The count reported is the number of named columns, not of tuples appended.
  count = named;
  const String text = String(count) + " concrete relations imported from table.";
  logStream() << "... " << text << '\n';
  return {Outcome::Kind::Ok, text};
}
