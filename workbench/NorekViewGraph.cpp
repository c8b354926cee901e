// The view's part in the graph window: the View menu's "Graph of relation".
#include "Commands.h"
#include "NorekView.h"
#include "OperandDlg.h"

namespace {

// The operand dialog a person last worked in, when it is still shown; else
// the front one.
OperandDlg* GraphTarget(const NorekView& view) {
  for (List<OperData>::Iter it(view.dialogs); !it.AtEnd(); it.Next()) {
    const OperData& d = it.Get();
    if (d.id == 0 || d.id != OperandDlg::lastActiveId) continue;
    auto* operand = static_cast<OperandDlg*>(d.dlg.get());
    if (operand->IsShown()) return operand;
  }
  OperandDlg* front = view.FrontOperandDialog();
  return front != nullptr && front->IsShown() ? front : nullptr;
}

}  // namespace

void NorekView::BindGraphCommand() {
  Bind(
      wxEVT_MENU,
      [this](wxCommandEvent&) {
        if (OperandDlg* d = GraphTarget(*this)) d->OpenGraph();
      },
      Cmd::GraphOfRelation);
  Bind(
      wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(GraphTarget(*this) != nullptr); },
      Cmd::GraphOfRelation);
}
