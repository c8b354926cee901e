#include "SaveBeforeReplacing.h"

#include <utility>

#include "Log.h"
#include "Prompter.h"

SaveBeforeReplacing::SaveBeforeReplacing(DatabaseDocument& doc, std::function<bool()> changedSince)
    : doc_(doc), changedSince_(std::move(changedSince)) {}

bool SaveBeforeReplacing::MayReplaceStore(const String& file, bool changedByText) {
  if (answer_ == Answer::Cancelled) return false;
  // After the first open went on, the store holds what the run opened.
  if (asked_) return true;
  asked_ = true;
  if (changedByText || (changedSince_ && changedSince_())) doc_.dbChanged = true;
  if (!doc_.dbChanged) return true;
  answer_ = Ask();
  if (answer_ != Answer::Cancelled) return true;
  cancelledFile_ = file;
  logStream() << "Open of '" << file << "' cancelled; the database was kept\n";
  return false;
}

// The document's save question (as QuerySave asks it), telling Yes from No.
SaveBeforeReplacing::Answer SaveBeforeReplacing::Ask() {
  switch (prompter().Message("Your database has changed.  Do you wish to save it?",
                             Prompter::Icon::Question, Prompter::Buttons::YesNoCancel)) {
    case Prompter::Reply::Yes: {
      // Only a database that was written may be given up.
      const Outcome saved = doc_.FileSave();
      if (saved.Succeeded() && !doc_.dbChanged) return Answer::Saved;
      if (saved.message.Length() > 0) prompter().Message(saved.message, Prompter::Icon::Error);
      return Answer::Cancelled;
    }
    case Prompter::Reply::No:
      doc_.dbChanged = false;
      return Answer::Dropped;
    default:
      return Answer::Cancelled;
  }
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
  return ran;
}
