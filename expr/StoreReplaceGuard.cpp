/*
 * Keeps the installed guard in one file-local pointer; each scoped guard saves the previous one
 * and restores it, so scopes nest.
 */
#include "StoreReplaceGuard.h"

namespace {
StoreReplaceGuard* installed = nullptr;
}  // namespace

StoreReplaceGuard* CurrentStoreReplaceGuard() { return installed; }

ScopedStoreReplaceGuard::ScopedStoreReplaceGuard(StoreReplaceGuard& guard) : before_(installed) {
  installed = &guard;
}

ScopedStoreReplaceGuard::~ScopedStoreReplaceGuard() { installed = before_; }
