// DatabaseDocument: the commands of the file menu that act on the database
// as a whole (New, Open, Save, Save As, Sample, Import, Export, Run macro,
// Log database) and the question that guards unsaved changes.
//
// Works on the one environment `env`. The save question and the file
// choices (titled by their command, proposing the database's name or, while
// it has none, no name) go through prompter(); the plain messages (why a
// database file could not be read or saved, that it is open read-only)
// through the document's MessagePresenter. Every command answers its
// outcome, which the caller presents (an empty message when a choice was
// cancelled).
// `dbPath` is the database file path without its extension,
// empty while the database has no file; `dbChanged` tells that the store has
// changes that are not saved. Whoever shows the document's title is told
// through `titleChanged` (may be empty), whoever keeps a list of recent
// files through `fileUsed` (may be empty).
//
// While `claimFiles` is set, the document claims (see DatabaseClaim) the
// database file dbPath + ".ndb" whenever dbPath names one: it holds the
// file's lock, or works on it read-only while another NorekDB process does,
// and before every save to it checks that the file on disk is still the
// version it read or wrote last.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "DatabaseClaim.h"
#include "MessagePresenter.h"
#include "Outcome.h"
#include "String.h"
#include "TableConversion.h"
#include "TermWords.h"

class Environment;

// The writeError of a save or export that ran out of memory.
extern const char* const notEnoughMemoryReason;

class DatabaseDocument {
 public:
  String dbPath;
  bool dbChanged = false;
  std::function<void(const String& title)> titleChanged;
  // Told the path of every database file read completely or written by
  // Save As.
  std::function<void(const String& path)> fileUsed;
  // On: Open, Import, Run macro, table conversion and the startup macro
  // refuse a file that is not a regular file (a FIFO, a device, a folder)
  // with an error box, before opening it (see RegularFile.h), and so do
  // the file commands (open, import, runmacro) of the macros they run and
  // of the script dialog. The command line turns it off to read pipes.
  bool regularFilesOnly = true;
  // Whether the document claims its database files; the command line,
  // which decides by its options what to claim, turns it off.
  bool claimFiles = true;

  // A document whose plain messages go to the prompter's message box.
  DatabaseDocument();
  // A document whose plain messages go to `messages`, which outlives it.
  explicit DatabaseDocument(MessagePresenter& messages);
  ~DatabaseDocument();
  DatabaseDocument(const DatabaseDocument&) = delete;
  DatabaseDocument& operator=(const DatabaseDocument&) = delete;

  // The store the document's commands work on; it outlives the document.
  Environment& Store() const;

  // The title: the file-name part of dbPath, or "Untitled".
  String Title() const;

  // What the save question did: not asked (nothing to save), Yes and the
  // database was written, No (the changes dropped), or Cancel (also Yes
  // without a save).
  enum class SaveAnswer { NotAsked, Saved, Dropped, Cancelled };
  // The save question, asked when the database has changes: "Your database
  // has changed.  Do you wish to save it?". Yes saves (through Save As
  // while untitled); a save that did not happen (Save As cancelled, or the
  // file could not be written, which is shown in an error box) counts as
  // Cancel. No clears dbChanged.
  SaveAnswer AskToSave();
  // Asks whether to save a changed database (AskToSave). True when the
  // asking command may go on: nothing to save, No, or Yes and the database
  // was written.
  bool QuerySave();

  Outcome FileNew();
  Outcome FileOpen();
  Outcome OpenSample();
  // A WriteError "Norek file '<f>' could not be saved: <reason>" when the
  // file could not be written (the old file as it was, dbChanged kept).
  // Refused with a WriteError while the file is read-only here and the
  // other process still holds it. When the file on disk changed since it
  // was read or written here, asks whether to overwrite it; No saves
  // nothing and answers no message.
  Outcome FileSave();
  // FileError with a message for a chosen name that is only ".ndb".
  Outcome FileSaveAs();
  Outcome FileImport();
  // A WriteError "Database could not be exported to file '<f>': <reason>"
  // when the file could not be written; FileError with a message for a
  // chosen name that is only ".txt".
  Outcome FileExport();
  // Runs a chosen macro with RunMacro. Sets dbChanged when it succeeded or
  // changed the store before it failed; a failed macro that changed
  // nothing leaves dbChanged as it was. Its first open over unsaved work
  // asks the save question (SaveBeforeReplacing); the database it opened
  // last names the document afterwards (OpenedByScript).
  Outcome FileRunMacro();
  // The command "Convert table...": the chosen table is converted with its
  // columns named by `nameColumns` (see ConvertTableFile). Sets dbChanged
  // when relations were named or the store was changed, also by a
  // conversion that a full store stopped.
  Outcome FileConvertTable(const NameColumns& nameColumns);
  void FileLogDatabase();

  // Empties the store and reads the database file at `path`, and logs how
  // that went. When another NorekDB process holds the file, first asks
  // whether to open it read-only; No leaves everything as it was and
  // answers no message. The message is the relation count, "<n> concrete relations
  // imported and ready to use.", with kind Ok, or FileError when the file
  // could not be opened or was not sound, which is first shown in an error
  // box naming the file and why; a reached capacity as
  // ReportCapacity("Open"); ReportMemory("Open") when memory runs out,
  // Cancelled when the person stopped it. In these three cases the store,
  // dbPath, the title and the claim (the lock of the file open before, and
  // the version of it read) stay as they were, and so do the unsaved
  // changes, also when the save question before was answered No.
  Outcome OpenDatabase(const String& path);
  // Adds the triples of the file at `path` to the store, in the format its
  // extension names (.nt, .ttl, .csv: see ImportExchangeFile; any other:
  // literal text); the message tells how many relations it added (kind Ok,
  // or FileError when the file could not be opened or was unsound). A line
  // of a literal text file holding a NUL character stops it with the
  // FileError "The text file '<path>' could not be imported: line <n> holds
  // a NUL character."; the lines before it stay added. Sets dbChanged,
  // after a reached capacity (answered as
  // ReportCapacity("Import")) only when triples had been added.
  Outcome ImportText(const String& path);
  // Writes the ternary base to `path` in the format its extension names;
  // false (logged, the reason in writeError, the file as it was) when it
  // cannot be written.
  bool ExportText(const String& path);
  // Takes over the database file a script's open command read: dbPath
  // and the title name it, and it joins the recent files. Says so when it
  // is read-only here.
  void OpenedByScript(const String& path);
  // Sets dbPath from `path` (its extension dropped) and saves to dbPath +
  // ".ndb"; false (logged, the reason in writeError, the file as it was and
  // dbChanged kept) when the file cannot be written. Another file than the
  // present one is refused while another NorekDB process holds it (dbPath
  // kept); the present one is saved as by FileSave.
  bool SaveAs(const String& path);
  // Whether the database file is open read-only here, another NorekDB
  // process holding it.
  bool ReadOnly() const { return claim_->ReadOnly(); }

  // Why the last failed save or export failed, e.g. "Permission denied".
  String writeError;
  // The IRI under which N-Triples and Turtle files name ordinary words.
  std::string rdfBase = TermWords::kDefaultBase;

 private:
  // The last save question was answered No: the changes it dropped are
  // still in the store until an open replaces it.
  bool changesDropped_ = false;
  // Clears dbChanged only when the file was written.
  bool SaveToPath();
  // Whether the claimed file may be written now: its lock is held (taken
  // again if another process had it) and it is the version read or
  // written here, or the person agreed to overwrite it. Otherwise
  // writeError says why; it is empty when the person said No.
  bool MayOverwrite();
  // A claim prepared for an open, beside the present one, which stays
  // until the open has read its file: a failed or cancelled open keeps the
  // present claim and its lock.
  struct PendingClaim {
    // The claim of another file than the present one, with its lock.
    std::unique_ptr<DatabaseClaim> next;
    // Set when the file is the one claimed here with its lock held: the
    // present claim is renewed, under the name `file` now has, with the
    // file's version as it was before the open read it.
    bool renew = false;
    String file;
    FileIdentity identity;
  };
  // Prepares the claim of the database file `file` while claimFiles is set
  // (nothing to prepare otherwise); when another process holds the file
  // and `askReadOnly` is set, first asks whether to go on read-only: false
  // after No.
  bool PrepareClaim(const String& file, bool askReadOnly, PendingClaim& pending);
  // Puts the prepared claim in place of the present one, which gives up
  // its lock.
  void TakeClaim(PendingClaim& pending);
  // Nothing to tell after a save or after the person chose not to
  // overwrite `file`, else a WriteError naming the file and the reason.
  Outcome SaveOutcome(bool saved, const String& file) const;
  void SetTitle();
  // The name a file choice proposes: dbPath + `ext`, empty while untitled.
  String ProposedName(const char* ext) const;

  std::unique_ptr<DatabaseClaim> claim_;
  PrompterMessages messageBoxes_;
  MessagePresenter& messages_;
};

// The file name of the sample database, in the working directory.
constexpr const char* sampleDatabaseName = "norek_sample.ndb";
