/*
 * Reduces the view's dialog records to bare left edges for the slot searches and maps their index
 * answers back to dialog identities.
 */
#include "DialogPlacement.h"

#include "Prompter.h"
#include "SlotSearch.h"
#include "WorkbenchPresenter.h"

std::optional<int> PlaceNewDialog(const std::vector<PlacedDialog>& dialogs, int originX,
                                  int viewWidth, MessagePresenter& presenter) {
  std::vector<int> lefts;
  lefts.reserve(dialogs.size());
  for (const PlacedDialog& d : dialogs) lefts.push_back(d.left);
  const std::optional<int> slot = FreeSlot(lefts, originX, viewWidth);
  // The person is told here, so callers need only test the optional.
  if (!slot)
    presenter.ShowMessage("There is no space to show the result.\nTry enlarging the main window.",
                          Prompter::Icon::Error);
  return slot;
}

ChosenOperands ChooseOperandDialogs(const std::vector<PlacedDialog>& dialogs) {
  std::optional<int> operatorLeft;
  std::vector<int> ids;
  std::vector<int> lefts;
  // The operator dialog stays out of both lists; ids and lefts stay index-aligned so that the
  // indexes of ChooseOperands, negative for none, map back to identities.
  for (const PlacedDialog& d : dialogs) {
    if (d.id == kOperatorDialogId) {
      operatorLeft = d.left;
      continue;
    }
    ids.push_back(d.id);
    lefts.push_back(d.left);
  }
  ChosenOperands chosen;
  if (!operatorLeft) return chosen;
  const OperandChoice choice = ChooseOperands(lefts, *operatorLeft);
  if (choice.left >= 0) chosen.left = ids[choice.left];
  if (choice.right >= 0) chosen.right = ids[choice.right];
  return chosen;
}
