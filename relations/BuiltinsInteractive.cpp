/*
 * entry runs the linked dialog's entry step and still yields no pair; check lets the linked dialog
 * judge each pair.
 */
#include "BuiltinsInteractive.h"

entry::entry() : Abstract(kGenerator, "entry") {}

int entry::Cardinality() const { return 1; }

tpair entry::Pair(int index) {
  if (dialog) dialog->RunEntryStep();
  return Abstract::Pair(index);
}

check::check() : Abstract(kTest, "check") {}

int check::Cardinality() const { return 1; }

bool check::Test(const tpair* pair, int) { return dialog ? dialog->AskPair(*pair) : false; }
