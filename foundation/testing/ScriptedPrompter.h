// ScriptedPrompter: the Prompter of the tests.
//
// Records every message box it is shown. Questions (boxes with more than an
// OK button) take their answers from `replies`, OK when none is left; file
// dialogs choose the paths queued in `files`, an empty path or none left
// cancels. Every file dialog asked for is kept in `choices`.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "Prompter.h"

class ScriptedPrompter : public Prompter {
 public:
  struct Shown {
    std::string text;
    Icon icon;
  };

  Reply Message(const String& text, Icon icon, Buttons buttons) override {
    shown.push_back({static_cast<const char*>(text), icon});
    if (buttons == Buttons::Ok || replies.empty()) return Reply::Ok;
    const Reply r = replies.front();
    replies.pop_front();
    return r;
  }

  bool ChooseFile(const FileChoice& choice, String& path) override {
    choices.push_back(choice);
    if (files.empty()) return false;
    const std::string chosen = files.front();
    files.pop_front();
    if (chosen.empty()) return false;
    path = chosen.c_str();
    return true;
  }

  std::vector<Shown> shown;
  std::deque<Reply> replies;
  std::deque<std::string> files;
  std::vector<FileChoice> choices;
};
