// Whether the keyboard's lock keys are switched on.
#pragma once

struct LockKeyState {
  bool caps = false;
  bool num = false;
  bool scroll = false;
};

// The state of Caps Lock, Num Lock and Scroll Lock on the default display.
LockKeyState CurrentLockKeys();
