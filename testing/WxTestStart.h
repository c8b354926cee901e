// Starting wxWidgets for a window test program.
//
// Window tests that wait for painting or photograph the screen must not
// share a display with the tests that run beside them, so each program
// moves to a display server of its own when one can be started.
#pragma once

#include <wx/app.h>

#include "PrivateDisplay.h"

// Points DISPLAY at `display` once it has started, and turns off the D-Bus
// session bus, which would die with that display; keeps the display the
// program was given when it cannot start. `display` must outlive wxWidgets.
void UsePrivateDisplay(PrivateDisplay& display);

// Starts wxWidgets with `app` as its application object (wxWidgets owns
// it) under the program name `name`, turns wxWidgets assertion failures
// into test failures and sends wxWidgets' own messages to standard error
// instead of a modal log window. Answers whether wxWidgets started.
bool StartWxForTests(const char* name, wxApp* app);
