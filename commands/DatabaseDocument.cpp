/*
 * Runs the file commands over the global environment env. A command that replaces the store asks
 * the save question first, picks a file through ChooseFile, runs the store's work under a
 * ProgressScope, and turns DBError, std::bad_alloc and WorkCancelled into Outcomes. Opening
 * prepares a PendingClaim beside the present claim and puts it in place only once the file is
 * read. Saving passes MayOverwrite, then SaveToPath, which leaves its reason in writeError for
 * SaveOutcome to turn into the answer. Import and conversion set dbChanged by comparing the
 * store's size before and after.
 */
#include "DatabaseDocument.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>

#include "DBError.h"
#include "Environment.h"
#include "ExchangeCommands.h"
#include "Log.h"
#include "MacroCommands.h"
#include "Progress.h"
#include "Prompter.h"
#include "RegularFile.h"
#include "SaveBeforeReplacing.h"
#include "StoreCheckpoint.h"
#include "StoreFingerprint.h"

namespace {

// How many entries and tuples the store holds. Import and table conversion
// only append to the store, so they changed it exactly when this grew.
std::pair<int, int> StoreSize() { return {env.vocab->count, env.ternary->count}; }

// The choices for Open and Save As offer *.ndb files only.
const char* const databaseFilter = "Norek files (*.ndb)|*.ndb||";

// Whether the file part of `path` is nothing but the extension `ext`, once
// or twice (".ndb", ".ndb.ndb"): such a name would make a hidden file
// named after no database.
bool OnlyAnExtension(const String& path, const char* ext) {
  // Compares the name part alone: "/data/.ndb" and "/data/.ndb.ndb" match, "/data/x.ndb" does not.
  const String name = path.SplitPath(false);
  return name == ext || name == String(ext) + ext;
}

// A FileError whose message names the bad file part and asks for a name before the extension.
Outcome NoFileNamed(const String& path, const char* ext) {
  return {Outcome::Kind::FileError,
          "'" + path.SplitPath(false) + "' names no file: give a name before '" + ext + "'."};
}

// Why the database file at `path` could not be opened or read: the system's
// reason, the store's own words for a damaged section, or that it is no
// database file at all.
String WhyNotRead(const String& path) {
  // Opens the file once more only to learn errno: a failure gives the system's reason, with ENOENT
  // worded as "it does not exist". A file that opens was read but rejected, so the store's own
  // fault text, when it set one, is the reason.
  std::ifstream in(static_cast<const char*>(path), std::ios::binary);
  if (!in.is_open())
    return errno == ENOENT ? String("it does not exist") : String(std::strerror(errno));
  return env.openFault.Length() > 0 ? env.openFault : String("it is not a Norek database file");
}

// The reason a save or export the person stopped gives; its outcome shows
// nothing.
const char* const cancelledReason = "cancelled";

// The message of every open and literal import, e.g. 8 gives "8 concrete relations imported and
// ready to use."
String RelationCount(int n) { return String(n) + " concrete relations imported and ready to use."; }

}  // namespace

// SaveOutcome and FileExport compare writeError with this text and with cancelledReason to answer
// ReportMemory or Cancelled instead of a WriteError.
const char* const notEnoughMemoryReason = "not enough memory";

// messages_ refers to the document's own messageBoxes_, which is declared before it and so built
// first.
DatabaseDocument::DatabaseDocument()
    : claim_(std::make_unique<DatabaseClaim>()), messages_(messageBoxes_) {}

DatabaseDocument::DatabaseDocument(MessagePresenter& messages)
    : claim_(std::make_unique<DatabaseClaim>()), messages_(messages) {}

DatabaseDocument::~DatabaseDocument() = default;

Environment& DatabaseDocument::Store() const { return env; }

// Example: dbPath "/data/sales" gives the title "sales".
String DatabaseDocument::Title() const {
  return dbPath.Length() == 0 ? String("Untitled") : dbPath.SplitPath(false);
}

void DatabaseDocument::SetTitle() {
  if (titleChanged) titleChanged(Title());
}

// Example: dbPath "/data/sales" with ".txt" proposes "/data/sales.txt".
String DatabaseDocument::ProposedName(const char* ext) const {
  return dbPath.Length() == 0 ? String() : dbPath + ext;
}

DatabaseDocument::SaveAnswer DatabaseDocument::AskToSave() {
  if (!dbChanged) return SaveAnswer::NotAsked;
  switch (prompter().Message("Your database has changed.  Do you wish to save it?",
                             Prompter::Icon::Question, Prompter::Buttons::YesNoCancel)) {
    case Prompter::Reply::Yes: {
      // Only a database that was written may be given up.
      const Outcome saved = FileSave();
      // Only SaveToPath clears dbChanged, so testing it as well tells a real write from an answer
      // that wrote nothing, such as declining to overwrite a file changed on disk.
      if (saved.Succeeded() && !dbChanged) return SaveAnswer::Saved;
      // A cancelled Save As answers no message, so no box appears.
      if (saved.message.Length() > 0) messages_.ShowMessage(saved.message, Prompter::Icon::Error);
      return SaveAnswer::Cancelled;
    }
    case Prompter::Reply::No:
      // Clearing dbChanged keeps the next command from asking again; the changes themselves stay
      // in the store.
      dbChanged = false;
      return SaveAnswer::Dropped;
    // Cancel, and any other reply, stops the asking command.
    default:
      return SaveAnswer::Cancelled;
  }
}

bool DatabaseDocument::QuerySave() {
  const SaveAnswer answer = AskToSave();
  // Remembered so that an open failing afterwards can mark the dropped changes unsaved again;
  // every call overwrites it.
  changesDropped_ = answer == SaveAnswer::Dropped;
  return answer != SaveAnswer::Cancelled;
}

Outcome DatabaseDocument::FileNew() {
  if (!QuerySave()) return {};
  // QuerySave leaves dbChanged false in each case that reaches this line: nothing changed, saved,
  // or dropped.
  env.Empty();
  dbPath = "";
  // The new database has no file, so the previous file's lock is given up.
  claim_->Drop();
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
  // The sample is named relative to the working directory.
  return OpenDatabase(sampleDatabaseName);
}

bool DatabaseDocument::PrepareClaim(const String& file, bool askReadOnly, PendingClaim& pending) {
  // With claiming off, the pending claim stays empty and TakeClaim changes nothing.
  if (!claimFiles) return true;
  // This document's own lock of the file is kept; a second lock of it
  // would find the first one in the way.
  if (claim_->IsFor(file) && !claim_->ReadOnly()) {
    // The identity is taken now, before the open reads the file, and becomes the remembered
    // version once TakeClaim renews the claim.
    pending.renew = true;
    pending.file = file;
    pending.identity = FileIdentity::Of(file);
    return true;
  }
  // The new claim holds its own lock beside the present one. When the pending claim is dropped
  // unused, it releases that lock and the present claim stays.
  pending.next = std::make_unique<DatabaseClaim>();
  // Claim answers false only when another process holds the lock. Without askReadOnly the open
  // then goes on read-only; with it, the person decides.
  return pending.next->Claim(file) || !askReadOnly ||
         prompter().Message(pending.next->HeldElsewhere() + "  Do you wish to open it read-only?",
                            Prompter::Icon::Question,
                            Prompter::Buttons::YesNo) == Prompter::Reply::Yes;
}

void DatabaseDocument::TakeClaim(PendingClaim& pending) {
  if (pending.next) {
    // The old claim is destroyed here and so gives up its lock.
    claim_ = std::move(pending.next);
  } else if (pending.renew) {
    // Claim reads the identity anew; Remember puts back the one taken before the read, so a change
    // made while the file was being read still counts as a change on disk.
    claim_->Claim(pending.file);
    claim_->Remember(pending.identity);
  }
}

Outcome DatabaseDocument::OpenDatabase(const String& path) {
  // The empty message avoids a second report: RefuseNotRegular has already shown its own error
  // box.
  if (regularFilesOnly && RefuseNotRegular("Norek file", path))
    return {Outcome::Kind::FileError, String()};
  PendingClaim claim;
  // The claim is always of the .ndb name: "a/sales.ndb" and "a/sales" both claim "a/sales.ndb". No
  // to the read-only question answers an empty Outcome.
  if (!PrepareClaim(path.SplitExt(false) + ".ndb", true, claim)) return {};
  bool opened = false;
  // The store, the path and the claim change only once the file is read: a
  // reached capacity, memory running out or Cancel leave the previous
  // database, its lock, and the changes the save question was told to drop.
  const bool dropped = changesDropped_;
  // Cleared at once so that a later failed open does not restore changes dropped for an earlier
  // one.
  changesDropped_ = false;
  try {
    std::ifstream in(static_cast<const char*>(path), std::ios::binary);
    ProgressScope progress("Opening '" + path.SplitPath(false) + "'", ReadFraction(in));
    opened = env.Open(in);
  } catch (const DBError&) {
    // Changes the save question dropped become unsaved again. Returning here destroys the pending
    // claim, which releases any lock it took, so the previous file stays claimed.
    dbChanged = dbChanged || dropped;
    return ReportCapacity("Open");
  } catch (const std::bad_alloc&) {
    dbChanged = dbChanged || dropped;
    return ReportMemory("Open");
  } catch (const WorkCancelled&) {
    dbChanged = dbChanged || dropped;
    return ReportCancelled("Open");
  }
  // Also a damaged file, read in part, replaced the store: this document
  // is now that file's.
  TakeClaim(claim);
  // dbPath keeps the path without its extension, e.g. "/data/sales.ndb" gives "/data/sales".
  dbPath = path.SplitExt(false);
  if (opened) {
    logStream() << "Norek file '" << path << "' opened\n";
  } else {
    logStream() << "Error reading Norek file '" << path << '\n';
    // The relation count alone would make the failure look like an empty
    // database.
    messages_.ShowMessage(
        "The Norek file '" + path + "' could not be read: " + WhyNotRead(path) + ".",
        Prompter::Icon::Error);
  }
  SetTitle();
  // Only a file read completely joins the recent files.
  if (opened && fileUsed) fileUsed(path);
  // The count is answered after a failure too, where the error box has already named the cause.
  return {opened ? Outcome::Kind::Ok : Outcome::Kind::FileError,
          RelationCount(env.RelationCount())};
}

void DatabaseDocument::OpenedByScript(const String& path) {
  // The script has read the file already, so the claim is taken without asking. When another
  // process holds it, the claim is read-only and the person is only warned.
  dbPath = path.SplitExt(false);
  PendingClaim claim;
  PrepareClaim(dbPath + ".ndb", false, claim);
  TakeClaim(claim);
  if (ReadOnly())
    messages_.ShowMessage(claim_->HeldElsewhere() + "  It is open read-only here.",
                          Prompter::Icon::Warning);
  SetTitle();
  if (fileUsed) fileUsed(path);
}

bool DatabaseDocument::SaveToPath() {
  String file = dbPath + ".ndb";
  FileWriteResult r;
  try {
    // Entries and tuples together are the work units; none gives -1, a length that is not known,
    // so progress shows seconds. Example: 300 entries and 700 tuples with 250 units done give
    // 0.25.
    const int units = env.vocab->count + env.ternary->count;
    ProgressScope progress("Saving '" + file.SplitPath(false) + "'", [units] {
      return units == 0 ? -1.0 : workMeter::Done() / double(units);
    });
    r = env.SaveFile(file);
  } catch (const std::bad_alloc&) {
    // SaveOutcome recognises these two reasons; every other reason comes from SaveFile.
    r.reason = notEnoughMemoryReason;
  } catch (const WorkCancelled&) {
    r.reason = cancelledReason;
  }
  if (!r) {
    writeError = r.reason;
    logStream() << "Error saving Norek file '" << file << "': " << r.reason << '\n';
    return false;
  }
  logStream() << "Norek file '" << file << "' saved\n";
  // The written file's identity becomes the known version, so a later save notices changes made
  // after this one.
  if (claimFiles) claim_->Remember(r.written);
  // Cleared only here, after a complete write.
  dbChanged = false;
  return true;
}

bool DatabaseDocument::MayOverwrite() {
  if (!claimFiles) return true;
  // A read-only claim first tries the lock again, in case the other process has let it go.
  if (claim_->ReadOnly() && !claim_->Retake()) {
    writeError = claim_->Holding() +
                 " has it open, and it is read-only here; Save As saves the database under "
                 "another name";
    logStream() << "Norek file '" << claim_->File() << "' not saved: it is read-only\n";
    return false;
  }
  // Checked only once the lock is held; a file that changed on disk is written over only after
  // Yes.
  if (claim_->ChangedOnDisk() &&
      prompter().Message(claim_->ChangedText() + "  Do you wish to overwrite it?",
                         Prompter::Icon::Warning,
                         Prompter::Buttons::YesNo) != Prompter::Reply::Yes) {
    // An empty writeError marks a refusal by the person, which SaveOutcome answers with no
    // message.
    writeError = "";
    logStream() << "Norek file '" << claim_->File() << "' not saved: it has changed on disk\n";
    return false;
  }
  return true;
}

Outcome DatabaseDocument::SaveOutcome(bool saved, const String& file) const {
  // No reason: the person chose not to overwrite the file.
  if (!saved && writeError.Length() == 0) return {};
  // Each known reason maps to its own outcome; any other reason goes into the WriteError text.
  if (!saved && writeError == cancelledReason) return Cancelled();
  if (!saved && writeError == notEnoughMemoryReason) return ReportMemory("Save");
  return Written(saved, "Norek file '" + file + "' could not be saved", writeError);
}

Outcome DatabaseDocument::FileSave() {
  if (dbPath.Length() == 0) return FileSaveAs();
  // The && keeps SaveToPath from running when MayOverwrite refuses.
  const bool saved = MayOverwrite() && SaveToPath();
  return SaveOutcome(saved, dbPath + ".ndb");
}

Outcome DatabaseDocument::FileSaveAs() {
  String path;
  if (!ChooseFile("Save As", true, ".ndb", ProposedName(".ndb"), databaseFilter, path)) return {};
  // Refused before anything changes, with its own message.
  if (OnlyAnExtension(path, ".ndb")) return NoFileNamed(path, ".ndb");
  const bool saved = SaveAs(path);
  // The message names the .ndb file, whatever extension was typed.
  return SaveOutcome(saved, path.SplitExt(false) + ".ndb");
}

bool DatabaseDocument::SaveAs(const String& path) {
  const String chosen = path.SplitExt(false);
  if (chosen.Length() == 0) {
    dbPath = chosen;
    writeError = "the name has no file part";
    return false;
  }
  const String file = chosen + ".ndb";
  // Saving over the claimed file itself goes through the same checks as Save.
  if (claimFiles && claim_->IsFor(file)) {
    if (!MayOverwrite()) return false;
  } else if (claimFiles) {
    // Chosen in a file dialog that confirmed overwriting it: only another
    // process's lock stops the save.
    auto next = std::make_unique<DatabaseClaim>();
    // Claim answers false only while another process holds the lock. The present claim, dbPath and
    // the title are then kept.
    if (!next->Claim(file)) {
      writeError = next->Holding() + " has it open";
      logStream() << "Norek file '" << file << "' not saved: it is locked\n";
      return false;
    }
    // The new claim replaces the old one, which gives up the previous file's lock.
    claim_ = std::move(next);
  }
  // dbPath and the title take the new name before the write, so they name it even when the write
  // fails.
  dbPath = chosen;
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
  if (regularFilesOnly && RefuseNotRegular("text file", path))
    return {Outcome::Kind::FileError, String()};
  // The extension picks the format. N-Triples, Turtle and CSV go to ImportExchangeFile, which
  // reports through `changed` whether it touched the store.
  const ExchangeFormat format = FormatOfPath(static_cast<const char*>(path));
  if (format != ExchangeFormat::Literal) {
    bool changed = false;
    Outcome imported = ImportExchangeFile(path, format, rdfBase, changed);
    if (changed) dbChanged = true;
    return imported;
  }
  const int before = env.RelationCount();
  std::ifstream in(static_cast<const char*>(path), std::ios::binary);
  // The stream is read even when it did not open; `readable` only turns the answer into a
  // FileError.
  const bool readable = in.is_open();
  const std::pair<int, int> sizeBefore = StoreSize();
  // The checkpoint undoes a partial import after memory runs out or a cancel. A reached capacity
  // keeps what was added, so only there is dbChanged decided by the store's size.
  StoreCheckpoint checkpoint;
  try {
    ProgressScope progress("Importing '" + path.SplitPath(false) + "'", ReadFraction(in));
    env.ImportLiteral(in);
  } catch (const DBError&) {
    if (StoreSize() != sizeBefore) dbChanged = true;
    return ReportCapacity("Import");
  } catch (const std::bad_alloc&) {
    checkpoint.Restore();
    return ReportMemory("Import");
  } catch (const WorkCancelled&) {
    checkpoint.Restore();
    return ReportCancelled("Import");
  }
  // A nonzero nulLine means that line held a NUL character; the lines read before it stay in the
  // store.
  if (env.ternary->nulLine > 0) {
    if (StoreSize() != sizeBefore) dbChanged = true;
    return {Outcome::Kind::FileError, "The text file '" + path + "' could not be imported: line " +
                                          std::to_string(env.ternary->nulLine).c_str() +
                                          " holds a NUL character."};
  }
  logStream() << "Text file '" << path.SplitExt(false) << "' imported\n";
  // Set even when nothing was added.
  dbChanged = true;
  // Example: 12 relations before and 20 after answer "8 concrete relations imported and ready to
  // use."
  return {readable ? Outcome::Kind::Ok : Outcome::Kind::FileError,
          RelationCount(env.RelationCount() - before)};
}

Outcome DatabaseDocument::FileExport() {
  String path;
  if (!ChooseFile("Export", true, ".txt", ProposedName(".txt"), exportFilter, path)) return {};
  // Each known extension standing alone, e.g. ".csv", is refused as naming no file.
  for (const char* ext : {".txt", ".nt", ".ttl", ".csv"})
    if (OnlyAnExtension(path, ext)) return NoFileNamed(path, ext);
  const bool exported = ExportText(path);
  // These reasons map as in SaveOutcome; any other reason goes into the WriteError text.
  if (!exported && writeError == cancelledReason) return Cancelled();
  if (!exported && writeError == notEnoughMemoryReason) return ReportMemory("Export");
  return Written(exported, "Database could not be exported to file '" + path + "'", writeError);
}

bool DatabaseDocument::ExportText(const String& path) {
  const ExchangeFormat format = FormatOfPath(static_cast<const char*>(path));
  FileWriteResult r;
  try {
    // Only tuples count as work units here; an empty base gives -1, progress of unknown length.
    const int tuples = env.ternary->count;
    ProgressScope progress("Exporting to '" + path.SplitPath(false) + "'", [tuples] {
      return tuples == 0 ? -1.0 : workMeter::Done() / double(tuples);
    });
    // Literal text goes to the store's own export, the other formats to ExportExchangeFile with
    // rdfBase.
    r = format == ExchangeFormat::Literal ? env.ExportFile(path)
                                          : ExportExchangeFile(path, format, rdfBase);
  } catch (const std::bad_alloc&) {
    r.reason = notEnoughMemoryReason;
  } catch (const WorkCancelled&) {
    r.reason = cancelledReason;
  }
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
  // The macro choice proposes no name and offers the generic text filter.
  if (!ChooseFile("Run macro", false, ".txt", String(), kTextFileFilter, path)) return {};
  if (regularFilesOnly && RefuseNotRegular("macro file", path))
    return {Outcome::Kind::FileError, String()};
  // The fingerprint from before the run lets both the guard and the final dbChanged test tell
  // whether the macro changed the store.
  const std::uint64_t untouched = StoreFingerprint();
  // An open in the macro asks first when there is unsaved work.
  SaveBeforeReplacing guard(*this, [untouched] { return StoreFingerprint() != untouched; });
  String opened;
  Outcome ran;
  {
    // Both guards hold only while RunMacro runs, so OpenedByScript below claims the file without
    // them.
    const ScopedStoreReplaceGuard asking(guard);
    const RegularScriptFilesOnly regularOnly(regularFilesOnly);
    ran = RunMacro(path, &opened);
  }
  // The store holds the file the macro opened last: Save writes there.
  if (opened.Length() > 0) OpenedByScript(opened);
  // A failed macro that left the fingerprint unchanged keeps dbChanged as it was.
  if (ran.Succeeded() || StoreFingerprint() != untouched) dbChanged = true;
  return guard.Told(ran);
}

Outcome DatabaseDocument::FileConvertTable(const NameColumns& nameColumns) {
  String path;
  if (!ChooseFile("Convert table", false, ".txt", ProposedName(".txt"), tableFilter, path))
    return {};
  if (regularFilesOnly && RefuseNotRegular("table", path))
    return {Outcome::Kind::FileError, String()};
  const std::pair<int, int> sizeBefore = StoreSize();
  int count = 0;
  // `count` returns how many relations were named; a conversion stopped by a full store can still
  // have named some or grown the store.
  Outcome converted = ConvertTableFile(path, count, nameColumns);
  if (count != 0 || StoreSize() != sizeBefore) dbChanged = true;
  return converted;
}

// Writes the whole store to the log stream and changes nothing.
void DatabaseDocument::FileLogDatabase() { env.Dump(logStream()); }
