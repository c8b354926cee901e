// A scripted Prompter for the window tests: records every message and
// answers with the replies queued in `replies` (Ok when none is left).
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "Prompter.h"

class FakePrompter : public Prompter {
 public:
  struct Shown {
    std::string text;
    Icon icon;
  };

  Reply Message(const String& text, Icon icon, Buttons) override {
    shown.push_back({static_cast<const char*>(text), icon});
    if (replies.empty()) return Reply::Ok;
    const Reply r = replies.front();
    replies.pop_front();
    return r;
  }
  bool ChooseFile(const FileChoice&, String&) override { return false; }

  std::vector<Shown> shown;
  std::deque<Reply> replies;
};
