// The help library's windows on wxWidgets.
#pragma once

#include "ManuletWindowsExport.h"

// Makes the help manager show its topics and its index in the windows of
// this library (TopicDialog, IndexDialog). Call once, after the wxWidgets
// application has started.
MANULET_WINDOWS_API void InstallHelpWindows();
