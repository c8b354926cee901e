// A scripted Prompter for the window tests: records every message and
// answers with the replies queued in `replies` (Ok when none is left); file
// dialogs choose the paths queued in `files` (cancelled when none is left).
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
  bool ChooseFile(const FileChoice& choice, String& path) override {
    choices.push_back(choice);
    if (files.empty()) return false;
    path = files.front().c_str();
    files.pop_front();
    return true;
  }

  std::vector<Shown> shown;
  std::deque<Reply> replies;
  std::deque<std::string> files;
  std::vector<FileChoice> choices;
};
