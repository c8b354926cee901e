// Entry point of NorekDB: checks for a display, opens the log file and runs
// the application object.
#include <wx/app.h>

#include <iostream>

#include "Log.h"
#include "NorekApp.h"

int main(int argc, char** argv) {
  if (!PrepareDisplay()) {
    std::cerr << "NorekDB: no display to open its window on (neither DISPLAY nor "
                 "WAYLAND_DISPLAY is set).\n";
    return 1;
  }
  OpenLogFile("norek_log.txt");
  wxApp::SetInstance(new NorekApp);
  return wxEntry(argc, argv);
}
