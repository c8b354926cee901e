/*
 * Refuses files that are not regular before anything opens them. NotRegularFile finds the kind
 * with stat alone, and RefuseNotRegular turns a non-empty reason into a logged error box.
 * RegularScriptFilesOnly, while installed, sends the file checks of script commands through the
 * same refusal.
 */
#include "RegularFile.h"

#include <sys/stat.h>

#include "Log.h"
#include "Prompter.h"

String NotRegularFile(const String& path) {
  struct stat info {};
  // A failed stat answers empty, just like a regular file, so the code that opens the file reports
  // its own error.
  if (::stat(path, &info) != 0 || S_ISREG(info.st_mode)) return String();
  const char* kind = S_ISFIFO(info.st_mode)   ? "a FIFO"
                     : S_ISDIR(info.st_mode)  ? "a folder"
                     : S_ISCHR(info.st_mode)  ? "a character device"
                     : S_ISBLK(info.st_mode)  ? "a block device"
                     : S_ISSOCK(info.st_mode) ? "a socket"
                                              : "a special file";
  return String("it is ") + kind + ", not a regular file";
}

bool RefuseNotRegular(const char* what, const String& path) {
  const String why = NotRegularFile(path);
  if (why.Length() == 0) return false;
  const String message = String("The ") + what + " '" + path + "' could not be read: " + why + ".";
  // The message is both logged and shown in an error box; true tells the caller not to open the
  // file.
  logStream() << message << '\n';
  prompter().Message(message, Prompter::Icon::Error);
  return true;
}

RegularScriptFilesOnly::RegularScriptFilesOnly(bool on) {
  // Made off, no guard is installed, so MayOpen of this object is not reached through it.
  if (on) installed_.emplace(*this);
}

bool RegularScriptFilesOnly::MayOpen(const String& command, const String& file) {
  // Any command other than open or import is named a macro file.
  const char* what = command == "open"     ? "Norek file"
                     : command == "import" ? "text file"
                                           : "macro file";
  return !RefuseNotRegular(what, file);
}
