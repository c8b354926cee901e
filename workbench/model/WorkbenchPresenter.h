// WorkbenchPresenter: what the workbench's display-free model asks of the
// windows the view binds it to: plain messages (MessagePresenter) and the
// new operand dialog in which a result is shown. The view implements it
// over its windows; tests record what they are asked.
#pragma once

#include "MessagePresenter.h"

class BinaryRelation;
class OperandModel;

class WorkbenchPresenter : public MessagePresenter {
 public:
  // Shows `r` (kept by the caller) in a new operand dialog, which takes the
  // keyboard when `activate`; the new dialog's model, or null when there
  // was no room for it (the person has been told).
  virtual OperandModel* ShowResult(const BinaryRelation& r, bool activate) = 0;
};
