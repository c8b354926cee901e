// MessagePresenter: where a model shows a plain message, one with only an
// OK button, so that its tests see the message without a display. Real
// questions (yes/no, a file choice) still go through prompter().
// PrompterMessages shows each in the prompter's message box, as the
// windows and the command line do.
#pragma once

#include "Prompter.h"
#include "String.h"

class MessagePresenter {
 public:
  virtual ~MessagePresenter() = default;
  // Shows `text` with `icon` and an OK button.
  virtual void ShowMessage(const String& text, Prompter::Icon icon) = 0;
};

class PrompterMessages : public MessagePresenter {
 public:
  void ShowMessage(const String& text, Prompter::Icon icon) override {
    prompter().Message(text, icon);
  }
};
