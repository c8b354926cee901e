/*
 * Holds the installed guard in one file-local pointer, which each scoped guard saves and restores
 * on destruction.
 */
#include "ScriptFileGuard.h"

namespace {
ScriptFileGuard* installed = nullptr;
}  // namespace

ScriptFileGuard* CurrentScriptFileGuard() { return installed; }

ScopedScriptFileGuard::ScopedScriptFileGuard(ScriptFileGuard& guard) : before_(installed) {
  installed = &guard;
}

ScopedScriptFileGuard::~ScopedScriptFileGuard() { installed = before_; }
