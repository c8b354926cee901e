// Work that cannot be interrupted from inside (a Graphviz layout), run in a
// child process that can be stopped from outside.
//
// RunInChildProcess forks: the child runs `work` on its copy of the
// process's memory, sends its answer through a pipe and ends with _exit
// (no destructor, no atexit handler and no stream buffer of the parent's
// runs twice). The parent meanwhile reads the answer and asks the work
// meter whether to go on (workMeter::Check, a few times a second), so the
// running command's progress report stays up to date and its Cancel is
// heard. When the meter stops the work (WorkCancelled) or anything else
// throws, the child is killed and reaped before the exception leaves.
//
// `work` runs in the child only and must not touch what the parent's other
// threads may hold (windows, the display connection, the log stream): it
// computes and answers. Its exceptions (std::exception) come back as
// ChildWorkFailed with their message, as does a child that dies.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

struct ChildWorkFailed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The answer `work` gave in a child process. Throws WorkCancelled (the
// child killed), ChildWorkFailed, or std::system_error when no child can
// be started.
std::string RunInChildProcess(const std::function<std::string()>& work);
