/*
 * Opens its own connection to the default X display, sets the Caps Lock and Num Lock modifiers
 * through XKB, then flushes and closes the connection.
 */
#include "KeyboardLocks.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

bool SetKeyboardLocks(bool caps, bool num) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  // Num Lock is whichever modifier the keyboard map gives its key.
  const unsigned numMask = XkbKeysymToModifiers(display, XK_Num_Lock);
  const unsigned affected = LockMask | numMask;
  const unsigned locked = (caps ? LockMask : 0) | (num ? numMask : 0);
  const bool sent = XkbLockModifiers(display, XkbUseCoreKbd, affected, locked) != 0;
  // XSync waits until the server has taken the change before the connection closes.
  XSync(display, False);
  XCloseDisplay(display);
  return sent;
}
