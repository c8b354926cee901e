// ConsolePrompter: message boxes of the engine as lines on standard error.
//
// The command line never asks questions or shows file dialogs: questions
// are answered with Cancel and file choices are cancelled. With `quiet`
// set, information messages are not shown.
#pragma once

#include <ostream>

#include "Prompter.h"

class ConsolePrompter : public Prompter {
 public:
  // `out` must outlive the prompter.
  ConsolePrompter(std::ostream& out, bool quiet) : out_(out), quiet_(quiet) {}

  Reply Message(const String& text, Icon icon, Buttons buttons) override;
  bool ChooseFile(const FileChoice& choice, String& path) override;

 private:
  std::ostream& out_;
  bool quiet_;
};
