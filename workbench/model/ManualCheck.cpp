#include "ManualCheck.h"

#include <utility>

#include "BuiltinLinks.h"
#include "Environment.h"
#include "Vocab.h"

ManualCheck::ManualCheck(Asker ask) : ask_(std::move(ask)) {}

ManualCheck::~ManualCheck() { UnlinkCheckDialog(*this); }

bool ManualCheck::AskPair(const tpair& pair) {
  if (!checking) return false;
  switch (ask_(env.vocab->Decode(pair.first), env.vocab->Decode(pair.second))) {
    case Answer::Yes:
      return true;
    case Answer::No:
      return false;
    case Answer::Stop:
      break;
  }
  checking = false;
  return false;
}
