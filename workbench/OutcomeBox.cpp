#include "OutcomeBox.h"

#include "Prompter.h"

void ShowOutcome(const Outcome& outcome) {
  if (outcome.message.Length() == 0) return;
  prompter().Message(outcome.message,
                     outcome.IsError() ? Prompter::Icon::Error : Prompter::Icon::Information);
}
