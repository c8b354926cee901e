#include "LockKeys.h"

#include <dlfcn.h>

namespace {

// GDK, which wxWidgets has already loaded into the process, knows the lock
// states on X11 and on Wayland alike. Its functions are looked up at run
// time so that building needs no GTK headers.
using KeymapFor = void* (*)(void*);
using DisplayDefault = void* (*)();
using LockState = int (*)(void*);

template <class F>
F Lookup(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

}  // namespace

LockKeyState CurrentLockKeys() {
  static const auto displayDefault = Lookup<DisplayDefault>("gdk_display_get_default");
  static const auto keymapFor = Lookup<KeymapFor>("gdk_keymap_get_for_display");
  static const auto caps = Lookup<LockState>("gdk_keymap_get_caps_lock_state");
  static const auto num = Lookup<LockState>("gdk_keymap_get_num_lock_state");
  static const auto scroll = Lookup<LockState>("gdk_keymap_get_scroll_lock_state");
  if (!displayDefault || !keymapFor || !caps || !num || !scroll) return {};
  void* display = displayDefault();
  if (!display) return {};
  void* keymap = keymapFor(display);
  return {caps(keymap) != 0, num(keymap) != 0, scroll(keymap) != 0};
}
