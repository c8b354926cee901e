/*
 * Asks the person about each pair while checking is on; Stop turns checking off, so later pairs
 * are rejected unasked.
 */
#include "ManualCheck.h"

#include <utility>

#include "BuiltinLinks.h"
#include "Environment.h"
#include "Vocab.h"

ManualCheck::ManualCheck(Asker ask, const Environment& store)
    : ask_(std::move(ask)), store_(store) {}

ManualCheck::~ManualCheck() { UnlinkCheckDialog(*this); }

bool ManualCheck::AskPair(const tpair& pair) {
  if (!checking) return false;
  switch (ask_(store_.vocab->Decode(pair.first), store_.vocab->Decode(pair.second))) {
    case Answer::Yes:
      return true;
    case Answer::No:
      return false;
    case Answer::Stop:
      break;
  }
  // Only Stop reaches here.
  checking = false;
  return false;
}
