/*
 * Sends a non-empty message once, with the error icon exactly when IsError holds.
 */
#include "OutcomePresentation.h"

#include "WorkbenchPresenter.h"

void PresentOutcome(const Outcome& outcome, MessagePresenter& presenter) {
  if (outcome.message.Length() == 0) return;
  presenter.ShowMessage(outcome.message,
                        outcome.IsError() ? Prompter::Icon::Error : Prompter::Icon::Information);
}
