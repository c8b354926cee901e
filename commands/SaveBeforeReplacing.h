// SaveBeforeReplacing: the save question of the document, asked before a
// script statement or a macro run for a person opens a database over
// unsaved work.
//
// Installed (ScopedStoreReplaceGuard) for one script Apply or one macro
// run. The first open of the run asks the document's question (AskToSave)
// when the database has changes (the document's mark, the statements' own mark, or, for a
// macro, `changedSince`): Yes saves (Save As for an untitled database),
// No drops the changes, Cancel and a save that did not happen abandon the
// statement. Only the first open of a run can ask: the answer, or the
// store that open read, holds for the rest of the run. An open that fails
// after the question keeps what the answer did.
#pragma once

#include <functional>

#include "DatabaseDocument.h"
#include "Outcome.h"
#include "StoreReplaceGuard.h"

class SaveBeforeReplacing : public StoreReplaceGuard {
 public:
  using Answer = DatabaseDocument::SaveAnswer;

  // `changedSince`, when given, tells whether the run changed the store so
  // far (e.g. a fingerprint taken at its start).
  explicit SaveBeforeReplacing(DatabaseDocument& doc, std::function<bool()> changedSince = {});

  bool MayReplaceStore(const String& file, bool changedByText) override;

  // What the question did in this run.
  Answer GetAnswer() const { return answer_; }
  // The file whose open was cancelled (Cancelled only).
  const String& CancelledFile() const { return cancelledFile_; }

  // `ran` as the person is to read it after the question: "Open of
  // '<file>' cancelled; the database was kept." (Refused) after Cancel,
  // the message followed by " (the database was saved first)" or " (its
  // unsaved changes were dropped)" after Yes or No, else unchanged.
  Outcome Told(const Outcome& ran) const;

 private:
  DatabaseDocument& doc_;
  std::function<bool()> changedSince_;
  Answer answer_ = Answer::NotAsked;
  bool asked_ = false;
  String cancelledFile_;
};
