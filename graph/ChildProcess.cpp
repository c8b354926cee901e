#include "ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>

#include "WorkMeter.h"

namespace {

// How long the parent waits for the child's answer between two questions
// to the work meter, in milliseconds.
constexpr int checkEveryMs = 40;

// The child's answer on the pipe: one byte ('+' done, '-' failed), the
// length of the text as 8 bytes, the text (the answer, or the failure's
// message). A child that dies leaves it short.
constexpr std::size_t headerSize = 9;

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

[[noreturn]] void AnswerAndExit(int fd, char status, const std::string& text) {
  char header[headerSize];
  header[0] = status;
  const std::uint64_t size = text.size();
  std::memcpy(header + 1, &size, sizeof size);
  const bool sent = WriteAll(fd, header, headerSize) && WriteAll(fd, text.data(), text.size());
  _exit(sent ? 0 : 1);
}

[[noreturn]] void RunChild(int fd, const std::function<std::string()>& work) {
  try {
    const std::string answer = work();
    AnswerAndExit(fd, '+', answer);
  } catch (const std::exception& e) {
    AnswerAndExit(fd, '-', e.what());
  } catch (...) {
    AnswerAndExit(fd, '-', "the work stopped on an unknown failure");
  }
}

// The parent's hold on a running child: killed and reaped unless it has
// been reaped already; the pipe's read end closed.
class Child {
 public:
  Child(pid_t pid, int fd) : pid_(pid), fd_(fd) {}
  ~Child() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      Reap();
    }
    close(fd_);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  int Fd() const { return fd_; }
  // Waits for the child's end; true when it exited with status 0. A child
  // reaped by someone else counts as ended well: its answer tells.
  bool Reap() {
    int status = 0;
    pid_t r;
    do r = waitpid(pid_, &status, 0);
    while (r < 0 && errno == EINTR);
    pid_ = -1;
    return r < 0 || (WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

 private:
  pid_t pid_;
  int fd_;
};

}  // namespace

std::string RunInChildProcess(const std::function<std::string()>& work) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
  const pid_t pid = fork();
  if (pid < 0) {
    const int error = errno;
    close(fds[0]);
    close(fds[1]);
    throw std::system_error(error, std::generic_category(), "fork");
  }
  if (pid == 0) {
    close(fds[0]);
    RunChild(fds[1], work);
  }
  close(fds[1]);
  Child child(pid, fds[0]);

  std::string received;
  char buffer[1 << 16];
  for (;;) {
    workMeter::Check();
    pollfd ready{child.Fd(), POLLIN, 0};
    const int polled = poll(&ready, 1, checkEveryMs);
    if (polled < 0 && errno != EINTR)
      throw std::system_error(errno, std::generic_category(), "poll");
    if (polled <= 0) continue;
    const ssize_t n = read(child.Fd(), buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) break;
    received.append(buffer, static_cast<std::size_t>(n));
  }
  const bool exitedWell = child.Reap();

  std::uint64_t size = 0;
  if (received.size() >= headerSize) std::memcpy(&size, received.data() + 1, sizeof size);
  if (!exitedWell || received.size() < headerSize || received.size() - headerSize != size)
    throw ChildWorkFailed("the work's process stopped before it ended");
  std::string text = received.substr(headerSize);
  if (received[0] != '+') throw ChildWorkFailed(text);
  return text;
}
