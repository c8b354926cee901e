// DialogPlacement: the workbench's decisions over where its dialogs stand,
// without any window: the slot a new dialog (an operand dialog, the
// operator dialog or a result) goes to, and which operand dialogs the
// operator dialog works on.
//
// The view lists its dialogs as PlacedDialog records, in the order of its
// dialog list (the newest first), each with its identity and its left edge
// in one coordinate system (the program uses screen positions, as the
// windows report them). The operator dialog has the identity
// kOperatorDialogId; operand dialogs have positive identities.
#pragma once

#include <optional>
#include <vector>

class MessagePresenter;

constexpr int kOperatorDialogId = 0;

struct PlacedDialog {
  int id;
  int left;
};

// The slot offset, from the main window's left edge `originX`, for a new
// dialog among `dialogs` in a view `viewWidth` wide (see FreeSlot). When
// there is no room, tells the person "There is no space to show the
// result.\nTry enlarging the main window." with the error icon through
// `presenter` and answers none.
std::optional<int> PlaceNewDialog(const std::vector<PlacedDialog>& dialogs, int originX,
                                  int viewWidth, MessagePresenter& presenter);

// The identities of the operand dialogs the operator dialog works on: the
// nearest on its left and the nearest on its right (see ChooseOperands);
// none for a side without one, and none for both while `dialogs` holds no
// operator dialog.
struct ChosenOperands {
  std::optional<int> left;
  std::optional<int> right;
};
ChosenOperands ChooseOperandDialogs(const std::vector<PlacedDialog>& dialogs);
