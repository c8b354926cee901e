/*
 * Runs an Xvfb server as a child process, learns the display number it picks through a pipe, and
 * ends it with SIGTERM and waitpid when destroyed; Start sets pid_ and name_, which the destructor
 * and Name read.
 */
#include "PrivateDisplay.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <iterator>

extern char** environ;

PrivateDisplay::~PrivateDisplay() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

std::string PrivateDisplay::Start() {
  int fds[2];
  if (pipe(fds) != 0) return "";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  // The server writes the number of the display it chose to this pipe.
  std::string fd = std::to_string(fds[1]);
  std::string args[] = {"Xvfb", "-displayfd",  fd,          "-screen",
                        "0",    "1024x768x24", "-nolisten", "tcp"};
  char* argv[std::size(args) + 1] = {};
  for (size_t i = 0; i < std::size(args); ++i) argv[i] = args[i].data();
  const int spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // Closing the parent's write end here lets read reach end of file if the server exits without
  // writing a number.
  close(fds[1]);
  std::string number;
  char c;
  while (spawned == 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (spawned != 0) pid_ = 0;
  name_ = number.empty() ? "" : ":" + number;
  return name_;
}
