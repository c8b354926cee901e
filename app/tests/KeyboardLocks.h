// Switching the lock keys of the keyboard of the display the test runs on,
// as a person pressing Caps Lock or Num Lock would.
#pragma once

// Locks or unlocks Caps Lock and Num Lock on the default display; false
// when the display cannot be reached.
bool SetKeyboardLocks(bool caps, bool num);
