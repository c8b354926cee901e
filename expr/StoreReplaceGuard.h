// StoreReplaceGuard: asked before a statement's open command replaces the
// whole store, so that a front end can offer to save unsaved work first.
//
// At most one guard is installed at a time, by a ScopedStoreReplaceGuard
// living on the stack of whoever runs statements for a person (the script
// dialog's Apply, the Run macro command). Without one every open goes on,
// as for the norek command line. The guard is asked after the file has
// been found readable and before anything is emptied, so an open that
// cannot even be started never asks and leaves the store as it was.
#pragma once

#include "String.h"

class StoreReplaceGuard {
 public:
  virtual ~StoreReplaceGuard() = default;
  // Whether the store may be replaced by the database file `file`.
  // `changedByText` tells that the statements being run changed the store
  // since it was last opened or saved. False abandons the statement: the
  // open is refused like a file that cannot be read.
  virtual bool MayReplaceStore(const String& file, bool changedByText) = 0;
};

// The guard installed now, or null.
StoreReplaceGuard* CurrentStoreReplaceGuard();

// Installs a guard for its own life; the one before comes back after.
class ScopedStoreReplaceGuard {
 public:
  explicit ScopedStoreReplaceGuard(StoreReplaceGuard& guard);
  ~ScopedStoreReplaceGuard();
  ScopedStoreReplaceGuard(const ScopedStoreReplaceGuard&) = delete;
  ScopedStoreReplaceGuard& operator=(const ScopedStoreReplaceGuard&) = delete;

 private:
  StoreReplaceGuard* before_;
};
