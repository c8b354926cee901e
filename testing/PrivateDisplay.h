// PrivateDisplay: an Xvfb display server of the test's own.
//
// Window tests that wait for painting or photograph the screen must not
// share a display with the tests that run beside them, whose windows could
// cover theirs. The object owns the server process and ends it when it is
// destroyed.
#pragma once

#include <sys/types.h>

#include <string>

class PrivateDisplay {
 public:
  PrivateDisplay() = default;
  ~PrivateDisplay();
  PrivateDisplay(const PrivateDisplay&) = delete;
  PrivateDisplay& operator=(const PrivateDisplay&) = delete;

  // Starts the server; answers its display name (":N"), "" when it failed.
  std::string Start();
  const std::string& Name() const { return name_; }

 private:
  pid_t pid_ = 0;
  std::string name_;
};
