// Built-in relations that hand their question to the person through dialogs.
//
// The engine links no user-interface code: the dialogs implement the two
// small interfaces below and link themselves into the registered built-ins
// (`entry::dialog`, `check::dialog`). The links are not owned; whoever sets
// one clears it before the dialog goes away. While a link is null the
// built-in behaves as if the person had entered or accepted nothing.
#pragma once

#include "Abstract.h"

// What "entry" needs from an operand dialog: replace its operand by a new
// empty temporary relation and let the person enter pairs into it (modal).
class EntryDialog {
 public:
  virtual ~EntryDialog() = default;
  virtual void RunEntryStep() = 0;
};

// What "check" needs from the operator dialog: whether the person accepts
// the pair (modal; false when manual checking is off or was cancelled).
class CheckDialog {
 public:
  virtual ~CheckDialog() = default;
  virtual bool AskPair(const tpair& pair) = 0;
};

// One ignored position; producing it runs the entry step of the dialog.
struct entry : Abstract {
  entry();
  int Cardinality() const override;
  tpair Pair(int index) override;
  EntryDialog* dialog = nullptr;
};

// Asks the linked dialog about every pair; false without a dialog.
struct check : Abstract {
  check();
  int Cardinality() const override;
  bool Test(const tpair* pair, int index) override;
  CheckDialog* dialog = nullptr;
};
