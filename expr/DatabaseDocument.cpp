/*
 * Handles the database commands for new, open, save, save as, import, export, running a macro and
 * logging, all working on the shared `env` store. Each command asks for a file through
 * `prompter()`, then calls one of the path-taking methods, which scripts can also call directly.
 * `dbPath` holds the current name without its extension, and `dbChanged` records unsaved edits.
 * `QuerySave` must pass before any command that replaces the store. The optional `titleChanged`
 * and `fileUsed` callbacks report a new title and each file that was used, and a `DBError` during
 * loading is reported as a capacity failure.
 */
#include "DatabaseDocument.h"

#include <fstream>

#include "DBError.h"
#include "Environment.h"
#include "Log.h"
#include "Macro.h"
#include "Prompter.h"

namespace {

// Filters use the "description|pattern||" form that is handed to the prompter unchanged.
const char* const databaseFilter = "Norek files (*.ndb)|*.ndb||";
const char* const textFilter = "Text files (*.txt)|*.txt||";

// Returns the prompter's answer; `path` holds the chosen file only when that answer is true.
bool ChooseFile(bool forSaving, const char* ext, const String& name, const char* filter,
                String& path) {
  Prompter::FileChoice choice;
  choice.forSaving = forSaving;
  choice.defaultExt = ext;
  choice.fileName = name;
  choice.filter = filter;
  return prompter().ChooseFile(choice, path);
}

void ShowRelationCount(int n) {
  prompter().Message(String(n) + " concrete relations imported and ready to use.",
                     Prompter::Icon::Information);
}

}  // namespace

String DatabaseDocument::Title() const {
  // With no database path the title is "Untitled"; otherwise it is the part of `dbPath` chosen by
  // `SplitPath(false)`.
  return dbPath.Length() == 0 ? String("Untitled") : dbPath.SplitPath(false);
}

void DatabaseDocument::SetTitle() {
  // The callback may be unset, in which case the title change goes nowhere.
  if (titleChanged) titleChanged(Title());
}

// Returns true when the caller may discard the store: there are no changes, the user saved them,
// or the user declined to save. Cancel and any other reply return false.
bool DatabaseDocument::QuerySave() {
  if (!dbChanged) return true;
  switch (prompter().Message("Your database has changed.  Do you wish to save it?",
                             Prompter::Icon::Question, Prompter::Buttons::YesNoCancel)) {
    case Prompter::Reply::Yes:
      FileSave();
      return true;
    case Prompter::Reply::No:
      // Clearing the flag stops the same question from being asked again for changes the user
      // chose to drop.
      dbChanged = false;
      return true;
    default:
      return false;
  }
}

void DatabaseDocument::FileNew() {
  if (!QuerySave()) return;
  env.Empty();
  dbPath = "";
  SetTitle();
}

void DatabaseDocument::FileOpen() {
  if (!QuerySave()) return;
  String path;
  // The suggested file name is the current database name with ".ndb" added.
  if (ChooseFile(false, ".ndb", dbPath + ".ndb", databaseFilter, path)) OpenDatabase(path);
}

void DatabaseDocument::OpenSample() {
  if (QuerySave()) OpenDatabase(sampleDatabaseName);
}

// The store is emptied before reading, so a failed read leaves it empty rather than half-replaced.
// A `DBError` returns `Capacity` before the title, log or count are updated.
LoadOutcome DatabaseDocument::OpenDatabase(const String& path) {
  env.Empty();
  // The extension is removed so that later saves can add ".ndb" again.
  dbPath = path.SplitExt(false);
  bool opened = false;
  try {
    std::ifstream in(static_cast<const char*>(path), std::ios::binary);
    opened = env.Open(in);
  } catch (const DBError&) {
    ReportCapacity("Open");
    return LoadOutcome::Capacity;
  }
  if (opened)
    logStream() << "Norek file '" << path << "' opened\n";
  else
    logStream() << "Error reading Norek file '" << path << '\n';
  SetTitle();
  // Only a successful open is passed on as a used file; the relation count is shown either way.
  if (opened && fileUsed) fileUsed(path);
  ShowRelationCount(env.RelationCount());
  return opened ? LoadOutcome::Loaded : LoadOutcome::Unreadable;
}

// The script has already loaded the store, so only the name, title and callback are updated here.
void DatabaseDocument::OpenedByScript(const String& path) {
  dbPath = path.SplitExt(false);
  SetTitle();
  if (fileUsed) fileUsed(path);
}

// The file is truncated and rewritten. The result is the stream state after flushing, so a failed
// write returns false.
bool DatabaseDocument::SaveToPath() {
  String file = dbPath + ".ndb";
  std::ofstream out(static_cast<const char*>(file), std::ios::binary | std::ios::trunc);
  env.Save(out);
  out.flush();
  logStream() << "Norek file '" << file << "' saved\n";
  dbChanged = false;
  return static_cast<bool>(out);
}

void DatabaseDocument::FileSave() {
  // A database that has never been named goes through Save As so the user can choose a file.
  if (dbPath.Length() == 0) {
    FileSaveAs();
    return;
  }
  SaveToPath();
}

void DatabaseDocument::FileSaveAs() {
  String path;
  if (ChooseFile(true, ".ndb", dbPath + ".ndb", databaseFilter, path)) SaveAs(path);
}

bool DatabaseDocument::SaveAs(const String& path) {
  dbPath = path.SplitExt(false);
  // An empty name is refused before the title changes or anything is written.
  if (dbPath.Length() == 0) return false;
  SetTitle();
  const bool saved = SaveToPath();
  if (saved && fileUsed) fileUsed(dbPath + ".ndb");
  return saved;
}

void DatabaseDocument::FileImport() {
  String path;
  if (ChooseFile(false, ".txt", dbPath + ".txt", textFilter, path)) ImportText(path);
}

// The count taken before importing means only the newly added relations are reported. A `DBError`
// returns `Capacity` without marking the database as changed.
LoadOutcome DatabaseDocument::ImportText(const String& path) {
  const int before = env.RelationCount();
  std::ifstream in(static_cast<const char*>(path), std::ios::binary);
  const bool readable = in.is_open();
  try {
    env.ImportLiteral(in);
  } catch (const DBError&) {
    ReportCapacity("Import");
    return LoadOutcome::Capacity;
  }
  logStream() << "Text file '" << path.SplitExt(false) << "' imported\n";
  ShowRelationCount(env.RelationCount() - before);
  dbChanged = true;
  return readable ? LoadOutcome::Loaded : LoadOutcome::Unreadable;
}

void DatabaseDocument::FileExport() {
  String path;
  if (ChooseFile(true, ".txt", dbPath + ".txt", textFilter, path)) ExportText(path);
}

bool DatabaseDocument::ExportText(const String& path) {
  std::ofstream out(static_cast<const char*>(path), std::ios::binary | std::ios::trunc);
  env.ternary->ExportLiteral(out);
  out.flush();
  logStream() << "Database exported to file '" << path << "'\n";
  return static_cast<bool>(out);
}

void DatabaseDocument::FileRunMacro() {
  String path;
  // `dbChanged` takes whatever value `RunMacro` returns for the chosen file.
  if (ChooseFile(false, ".txt", ".txt", textFilter, path)) dbChanged = RunMacro(path);
}

// The whole store is written to the log stream.
void DatabaseDocument::FileLogDatabase() { env.Dump(logStream()); }
