// Entry point of NorekDB: checks for a display, opens the log file and runs
// the application object.
#include <wx/app.h>

#include <iostream>
#include <string>

#include "Interruption.h"
#include "Log.h"
#include "NorekApp.h"

int main(int argc, char** argv) {
  std::string why;
  if (!PrepareDisplay(why)) {
    std::cerr << "NorekDB: no display to open its window on (" << why << ").\n";
    return 1;
  }
  OpenLogFile("norek_log.txt");
  // Ended by SIGINT, SIGTERM or SIGHUP, the program leaves neither the lock
  // file of its database nor a half-written file behind.
  InterruptGuard interrupts;
  wxApp::SetInstance(new NorekApp);
  return wxEntry(argc, argv);
}
