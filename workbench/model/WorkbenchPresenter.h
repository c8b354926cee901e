// WorkbenchPresenter: what the workbench's display-free model asks of the
// windows the view binds it to.
//
// MessagePresenter shows a plain message, one with only an OK button; real
// questions still go through prompter(). PrompterMessages shows them in the
// prompter's message box, as the windows do. WorkbenchPresenter adds the
// new operand dialog in which a result is shown. The view implements it
// over its windows; tests record what they are asked.
#pragma once

#include "Prompter.h"
#include "String.h"

class BinaryRelation;
class OperandModel;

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

class WorkbenchPresenter : public MessagePresenter {
 public:
  // Shows `r` (kept by the caller) in a new operand dialog, which takes the
  // keyboard when `activate`; the new dialog's model, or null when there
  // was no room for it (the person has been told).
  virtual OperandModel* ShowResult(const BinaryRelation& r, bool activate) = 0;
};
