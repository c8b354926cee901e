#include "DatabaseDocument.h"

#include <cstdint>
#include <fstream>

#include "DBError.h"
#include "Environment.h"
#include "Log.h"
#include "MacroCommands.h"
#include "Prompter.h"
#include "StoreFingerprint.h"

namespace {

const char* const databaseFilter = "Norek files (*.ndb)|*.ndb||";
const char* const textFilter = "Text files (*.txt)|*.txt||";

bool ChooseFile(bool forSaving, const char* ext, const String& name, const char* filter,
                String& path) {
  Prompter::FileChoice choice;
  choice.forSaving = forSaving;
  choice.defaultExt = ext;
  choice.fileName = name;
  choice.filter = filter;
  return prompter().ChooseFile(choice, path);
}

String RelationCount(int n) { return String(n) + " concrete relations imported and ready to use."; }

// The outcome of writing a file: nothing to tell when it was written,
// otherwise `failure` and the reason.
Outcome Written(bool written, const String& failure, const String& reason) {
  if (written) return {};
  return {Outcome::Kind::WriteError, failure + ": " + reason};
}

}  // namespace

String DatabaseDocument::Title() const {
  return dbPath.Length() == 0 ? String("Untitled") : dbPath.SplitPath(false);
}

void DatabaseDocument::SetTitle() {
  if (titleChanged) titleChanged(Title());
}

bool DatabaseDocument::QuerySave(Outcome* saveOutcome) {
  if (!dbChanged) return true;
  switch (prompter().Message("Your database has changed.  Do you wish to save it?",
                             Prompter::Icon::Question, Prompter::Buttons::YesNoCancel)) {
    case Prompter::Reply::Yes: {
      const Outcome saved = FileSave();
      if (!dbChanged) return true;
      if (saveOutcome) *saveOutcome = saved;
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
  Outcome saved;
  if (!QuerySave(&saved)) return saved;
  env.Empty();
  dbPath = "";
  SetTitle();
  return {};
}

Outcome DatabaseDocument::FileOpen() {
  Outcome saved;
  if (!QuerySave(&saved)) return saved;
  String path;
  if (!ChooseFile(false, ".ndb", dbPath + ".ndb", databaseFilter, path)) return {};
  return OpenDatabase(path);
}

Outcome DatabaseDocument::OpenSample() {
  Outcome saved;
  if (!QuerySave(&saved)) return saved;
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
  if (opened)
    logStream() << "Norek file '" << path << "' opened\n";
  else
    logStream() << "Error reading Norek file '" << path << '\n';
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
  if (!ChooseFile(true, ".ndb", dbPath + ".ndb", databaseFilter, path)) return {};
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
  if (!ChooseFile(false, ".txt", dbPath + ".txt", textFilter, path)) return {};
  return ImportText(path);
}

Outcome DatabaseDocument::ImportText(const String& path) {
  const int before = env.RelationCount();
  std::ifstream in(static_cast<const char*>(path), std::ios::binary);
  const bool readable = in.is_open();
  const std::uint64_t untouched = StoreFingerprint();
  try {
    env.ImportLiteral(in);
  } catch (const DBError&) {
    if (StoreFingerprint() != untouched) dbChanged = true;
    return ReportCapacity("Import");
  }
  logStream() << "Text file '" << path.SplitExt(false) << "' imported\n";
  dbChanged = true;
  return {readable ? Outcome::Kind::Ok : Outcome::Kind::FileError,
          RelationCount(env.RelationCount() - before)};
}

Outcome DatabaseDocument::FileExport() {
  String path;
  if (!ChooseFile(true, ".txt", dbPath + ".txt", textFilter, path)) return {};
  const bool exported = ExportText(path);
  return Written(exported, "Database could not be exported to file '" + path + "'", writeError);
}

bool DatabaseDocument::ExportText(const String& path) {
  const FileWriteResult r = env.ExportFile(path);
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
  if (!ChooseFile(false, ".txt", ".txt", textFilter, path)) return {};
  const std::uint64_t untouched = StoreFingerprint();
  Outcome ran = RunMacro(path);
  if (ran.Succeeded() || StoreFingerprint() != untouched) dbChanged = true;
  return ran;
}

Outcome DatabaseDocument::FileConvertTable(const NameColumns& nameColumns) {
  String path;
  if (!ChooseFile(false, ".txt", dbPath + ".txt", textFilter, path)) return {};
  const std::uint64_t untouched = StoreFingerprint();
  int count = 0;
  Outcome converted = ConvertTableFile(path, count, nameColumns);
  if (count != 0 || StoreFingerprint() != untouched) dbChanged = true;
  return converted;
}

void DatabaseDocument::FileLogDatabase() { env.Dump(logStream()); }
