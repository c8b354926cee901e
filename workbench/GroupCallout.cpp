/*
 * Draws, for one operand dialog, the callout listing the members of the group its selected row
 * names. Each member text is measured on the canvas, the dialog, pair list and view are located in
 * screen coordinates, and LayoutCallout turns these into a box, a pointer triangle and one text
 * position per member, which are then painted.
 */
#include "GroupCallout.h"

#include <wx/window.h>

#include <vector>

#include "BinaryRelation.h"
#include "GroupCalloutModel.h"
#include "OperandDlg.h"
#include "PairListCtrl.h"
#include "WxText.h"

namespace {

// The client area's top-left corner in screen coordinates, so that the dialog, its pair list and
// the view are measured in one space.
CalloutPoint ScreenOrigin(const wxWindow& w) {
  const wxPoint p = w.ClientToScreen(wxPoint(0, 0));
  return {p.x, p.y};
}

wxPoint At(CalloutPoint p) { return wxPoint(p.x, p.y); }

}  // namespace

void DrawGroupCallout(Canvas& canvas, const wxWindow& view, const OperandDlg& dialog) {
  const BinaryRelation* relation = dialog.model.Relation();
  const int selectedRow = dialog.model.selectedRow;
  if (!relation) return;
  const std::optional<token> group = SelectedGroup(dialog.model.rows, selectedRow);
  if (!group) return;

  std::vector<wxString> texts;
  std::vector<CalloutExtent> extents;
  // `texts` and `extents` grow together, so `layout.textAt[i]` places `texts[i]`.
  for (const String& member : GroupMemberTexts(*relation, *group, dialog.model.store)) {
    texts.push_back(ToWxString(member));
    const wxSize size = canvas.TextSize(texts.back());
    extents.push_back({size.x, size.y});
  }

  CalloutAnchorInput in;
  in.dialogWidth = dialog.GetSize().x;
  in.dialogClient = ScreenOrigin(dialog);
  in.listClient = ScreenOrigin(dialog.PairList());
  in.rowTop = dialog.RowTop(selectedRow);
  in.viewClient = ScreenOrigin(view);
  const CalloutLayout layout =
      LayoutCallout(CalloutAnchor(in), extents, canvas.Width(), canvas.Height());

  using namespace CanvasColour;
  canvas.SetPen(white, PenStyle::Solid);
  canvas.SetFill(darkgreen, FillStyle::Solid);
  const CalloutBox& b = layout.box;
  canvas.Rectangle({b.left, b.top, b.right, b.bottom}, 0);
  const wxPoint pointer[] = {At(layout.pointer[0]), At(layout.pointer[1]), At(layout.pointer[2])};
  canvas.Polygon(3, pointer, true);
  canvas.TextColours(white, none);
  for (std::size_t i = 0; i < texts.size(); ++i) canvas.Text(At(layout.textAt[i]), texts[i]);
}
