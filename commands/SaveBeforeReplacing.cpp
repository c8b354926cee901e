/*
 * Stands before each open of one run. The first call marks the document changed when the run's
 * text or changedSince says so. It then asks the document's save question and keeps the answer.
 * Told later rewrites the run's outcome from that answer.
 */
#include "SaveBeforeReplacing.h"

#include <utility>

#include "Log.h"

SaveBeforeReplacing::SaveBeforeReplacing(DatabaseDocument& doc, std::function<bool()> changedSince)
    : doc_(doc), changedSince_(std::move(changedSince)) {}

bool SaveBeforeReplacing::MayReplaceStore(const String& file, bool changedByText) {
  // After Cancel, every later open in the run is refused too.
  if (answer_ == Answer::Cancelled) return false;
  // After the first open went on, the store holds what the run opened.
  if (asked_) return true;
  asked_ = true;
  // Setting dbChanged makes changes made only by the run count for AskToSave.
  if (changedByText || (changedSince_ && changedSince_())) doc_.dbChanged = true;
  answer_ = doc_.AskToSave();
  if (answer_ != Answer::Cancelled) return true;
  cancelledFile_ = file;
  logStream() << "Open of '" << file << "' cancelled; the database was kept\n";
  return false;
}

Outcome SaveBeforeReplacing::Told(const Outcome& ran) const {
  switch (answer_) {
    case Answer::Cancelled:
      return {Outcome::Kind::Refused,
              "Open of '" + cancelledFile_ + "' cancelled; the database was kept."};
    case Answer::Saved:
      return {ran.kind, ran.message + " (the database was saved first)"};
    case Answer::Dropped:
      return {ran.kind, ran.message + " (its unsaved changes were dropped)"};
    case Answer::NotAsked:
      break;
  }
  // NotAsked: no open happened, so the outcome is unchanged.
  return ran;
}
