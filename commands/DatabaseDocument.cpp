#include "DatabaseDocument.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <utility>

#include "DBError.h"
#include "Environment.h"
#include "ExchangeCommands.h"
#include "Log.h"
#include "MacroCommands.h"
#include "Prompter.h"
#include "StoreFingerprint.h"

namespace {

// How many entries and tuples the store holds. Import and table conversion
// only append to the store, so they changed it exactly when this grew.
std::pair<int, int> StoreSize() { return {env.vocab->count, env.ternary->count}; }

const char* const databaseFilter = "Norek files (*.ndb)|*.ndb||";

// Whether the file part of `path` is nothing but the extension `ext`, once
// or twice (".ndb", ".ndb.ndb"): such a name would make a hidden file
// named after no database.
bool OnlyAnExtension(const String& path, const char* ext) {
  const String name = path.SplitPath(false);
  return name == ext || name == String(ext) + ext;
}

Outcome NoFileNamed(const String& path, const char* ext) {
  return {Outcome::Kind::FileError,
          "'" + path.SplitPath(false) + "' names no file: give a name before '" + ext + "'."};
}

// Why the database file at `path` could not be opened or read: the system's
// reason, the store's own words for a damaged section, or that it is no
// database file at all.
String WhyNotRead(const String& path) {
  std::ifstream in(static_cast<const char*>(path), std::ios::binary);
  if (!in.is_open())
    return errno == ENOENT ? String("it does not exist") : String(std::strerror(errno));
  return env.openFault.Length() > 0 ? env.openFault : String("it is not a Norek database file");
}

String RelationCount(int n) { return String(n) + " concrete relations imported and ready to use."; }

}  // namespace

const char* const textFilter = "Text files (*.txt)|*.txt||";

bool ChooseFile(const char* title, bool forSaving, const char* ext, const String& name,
                const char* filter, String& path) {
  Prompter::FileChoice choice;
  choice.title = title;
  choice.forSaving = forSaving;
  choice.defaultExt = ext;
  choice.fileName = name;
  choice.filter = filter;
  return prompter().ChooseFile(choice, path);
}

String DatabaseDocument::Title() const {
  return dbPath.Length() == 0 ? String("Untitled") : dbPath.SplitPath(false);
}

void DatabaseDocument::SetTitle() {
  if (titleChanged) titleChanged(Title());
}

String DatabaseDocument::ProposedName(const char* ext) const {
  return dbPath.Length() == 0 ? String() : dbPath + ext;
}

bool DatabaseDocument::QuerySave() {
  if (!dbChanged) return true;
  switch (prompter().Message("Your database has changed.  Do you wish to save it?",
                             Prompter::Icon::Question, Prompter::Buttons::YesNoCancel)) {
    case Prompter::Reply::Yes: {
      // Only a database that was written may be given up.
      const Outcome saved = FileSave();
      if (saved.Succeeded() && !dbChanged) return true;
      if (saved.message.Length() > 0) prompter().Message(saved.message, Prompter::Icon::Error);
      return false;
    }
    case Prompter::Reply::No:
      dbChanged = false;
      return true;
    default:
      return false;
  }
}

Outcome DatabaseDocument::FileNew() {
  if (!QuerySave()) return {};
  env.Empty();
  dbPath = "";
  SetTitle();
  return {};
}

Outcome DatabaseDocument::FileOpen() {
  if (!QuerySave()) return {};
  String path;
  if (!ChooseFile("Open", false, ".ndb", ProposedName(".ndb"), databaseFilter, path)) return {};
  return OpenDatabase(path);
}

Outcome DatabaseDocument::OpenSample() {
  if (!QuerySave()) return {};
  return OpenDatabase(sampleDatabaseName);
}

Outcome DatabaseDocument::OpenDatabase(const String& path) {
  env.Empty();
  dbPath = path.SplitExt(false);
  bool opened = false;
  try {
    std::ifstream in(static_cast<const char*>(path), std::ios::binary);
    opened = env.Open(in);
  } catch (const DBError&) {
    return ReportCapacity("Open");
  }
  if (opened) {
    logStream() << "Norek file '" << path << "' opened\n";
  } else {
    logStream() << "Error reading Norek file '" << path << '\n';
    // The relation count alone would make the failure look like an empty
    // database.
    prompter().Message("The Norek file '" + path + "' could not be read: " + WhyNotRead(path) + ".",
                       Prompter::Icon::Error);
  }
  SetTitle();
  if (opened && fileUsed) fileUsed(path);
  return {opened ? Outcome::Kind::Ok : Outcome::Kind::FileError,
          RelationCount(env.RelationCount())};
}

void DatabaseDocument::OpenedByScript(const String& path) {
  dbPath = path.SplitExt(false);
  SetTitle();
  if (fileUsed) fileUsed(path);
}

bool DatabaseDocument::SaveToPath() {
  String file = dbPath + ".ndb";
  const FileWriteResult r = env.SaveFile(file);
  if (!r) {
    writeError = r.reason;
    logStream() << "Error saving Norek file '" << file << "': " << r.reason << '\n';
    return false;
  }
  logStream() << "Norek file '" << file << "' saved\n";
  dbChanged = false;
  return true;
}

Outcome DatabaseDocument::SaveOutcome(bool saved) const {
  return Written(saved, "Norek file '" + dbPath + ".ndb' could not be saved", writeError);
}

Outcome DatabaseDocument::FileSave() {
  if (dbPath.Length() == 0) return FileSaveAs();
  const bool saved = SaveToPath();
  return SaveOutcome(saved);
}

Outcome DatabaseDocument::FileSaveAs() {
  String path;
  if (!ChooseFile("Save As", true, ".ndb", ProposedName(".ndb"), databaseFilter, path)) return {};
  if (OnlyAnExtension(path, ".ndb")) return NoFileNamed(path, ".ndb");
  const bool saved = SaveAs(path);
  return SaveOutcome(saved);
}

bool DatabaseDocument::SaveAs(const String& path) {
  dbPath = path.SplitExt(false);
  if (dbPath.Length() == 0) {
    writeError = "the name has no file part";
    return false;
  }
  SetTitle();
  const bool saved = SaveToPath();
  if (saved && fileUsed) fileUsed(dbPath + ".ndb");
  return saved;
}

Outcome DatabaseDocument::FileImport() {
  String path;
  if (!ChooseFile("Import", false, ".txt", ProposedName(".txt"), importFilter, path)) return {};
  return ImportText(path);
}

Outcome DatabaseDocument::ImportText(const String& path) {
  const ExchangeFormat format = FormatOfPath(static_cast<const char*>(path));
  if (format != ExchangeFormat::Literal) {
    bool changed = false;
    Outcome imported = ImportExchangeFile(path, format, rdfBase, changed);
    if (changed) dbChanged = true;
    return imported;
  }
  const int before = env.RelationCount();
  std::ifstream in(static_cast<const char*>(path), std::ios::binary);
  const bool readable = in.is_open();
  const std::pair<int, int> sizeBefore = StoreSize();
  try {
    env.ImportLiteral(in);
  } catch (const DBError&) {
    if (StoreSize() != sizeBefore) dbChanged = true;
    return ReportCapacity("Import");
  }
  logStream() << "Text file '" << path.SplitExt(false) << "' imported\n";
  dbChanged = true;
  return {readable ? Outcome::Kind::Ok : Outcome::Kind::FileError,
          RelationCount(env.RelationCount() - before)};
}

Outcome DatabaseDocument::FileExport() {
  String path;
  if (!ChooseFile("Export", true, ".txt", ProposedName(".txt"), exportFilter, path)) return {};
  for (const char* ext : {".txt", ".nt", ".ttl", ".csv"})
    if (OnlyAnExtension(path, ext)) return NoFileNamed(path, ext);
  const bool exported = ExportText(path);
  return Written(exported, "Database could not be exported to file '" + path + "'", writeError);
}

bool DatabaseDocument::ExportText(const String& path) {
  const ExchangeFormat format = FormatOfPath(static_cast<const char*>(path));
  const FileWriteResult r = format == ExchangeFormat::Literal
                                ? env.ExportFile(path)
                                : ExportExchangeFile(path, format, rdfBase);
  if (!r) {
    writeError = r.reason;
    logStream() << "Error exporting database to file '" << path << "': " << r.reason << '\n';
    return false;
  }
  logStream() << "Database exported to file '" << path << "'\n";
  return true;
}

Outcome DatabaseDocument::FileRunMacro() {
  String path;
  if (!ChooseFile("Run macro", false, ".txt", String(), textFilter, path)) return {};
  const std::uint64_t untouched = StoreFingerprint();
  Outcome ran = RunMacro(path);
  if (ran.Succeeded() || StoreFingerprint() != untouched) dbChanged = true;
  return ran;
}

Outcome DatabaseDocument::FileConvertTable(const NameColumns& nameColumns) {
  String path;
  if (!ChooseFile("Convert table", false, ".txt", ProposedName(".txt"), tableFilter, path))
    return {};
  const std::pair<int, int> sizeBefore = StoreSize();
  int count = 0;
  Outcome converted = ConvertTableFile(path, count, nameColumns);
  if (count != 0 || StoreSize() != sizeBefore) dbChanged = true;
  return converted;
}

void DatabaseDocument::FileLogDatabase() { env.Dump(logStream()); }
