/*
 * Presents an outcome through PresentOutcome using the prompter's message boxes.
 */
#include "OutcomeBox.h"

#include "OutcomePresentation.h"
#include "WorkbenchPresenter.h"

void ShowOutcome(const Outcome& outcome) {
  PrompterMessages boxes;
  PresentOutcome(outcome, boxes);
}
