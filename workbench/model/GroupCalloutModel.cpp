/*
 * Computes, without drawing, what a group callout shows and where: the group token of the selected
 * row, its members' texts, the anchor at the dialog's right edge, and, from the measured member
 * texts, the bubble, box, pointer and text positions.
 */
#include "GroupCalloutModel.h"

#include <algorithm>

#include "BinaryRelation.h"
#include "Describe.h"
#include "Environment.h"
#include "Group.h"
#include "Iter.h"
#include "Vocab.h"

std::optional<token> SelectedGroup(const PairRows& rows, int selectedRow) {
  if (selectedRow < 0 || static_cast<std::size_t>(selectedRow) >= rows.size()) return std::nullopt;
  const token right = rows.Tokens(static_cast<std::size_t>(selectedRow)).second;
  if (!IsGroupToken(right)) return std::nullopt;
  return right;
}

std::vector<String> GroupMemberTexts(const BinaryRelation& relation, const token& g,
                                     const Environment& store) {
  std::vector<String> texts;
  for (GroupMembers members(relation, g); members.Valid(); members.Next())
    texts.push_back(store.vocab->Decode(members.Current()));
  return texts;
}

CalloutPoint CalloutAnchor(const CalloutAnchorInput& in) {
  const CalloutPoint inList{in.dialogWidth, in.rowTop + 7};
  // Example: width 200, row top 30, list client (110,60), dialog client (100,50) and view client
  // (10,20) give (200,37), then (300,77), then x 290.
  CalloutPoint inView{inList.x + in.listClient.x - in.viewClient.x,
                      inList.y + in.listClient.y - in.viewClient.y};
  inView.x -= in.listClient.x - in.dialogClient.x;
  return inView;
}

CalloutLayout LayoutCallout(CalloutPoint anchor, const std::vector<CalloutExtent>& members,
                            int viewWidth, int viewHeight) {
  // lineHeight ends as the last member's height; e.g. extents 40x12 and 60x14 give widest 60,
  // heights 26 and lineHeight 14, so h is 36 and the bubble is 82 wide.
  int widest = 0;
  int heights = 0;
  int lineHeight = 0;
  for (const CalloutExtent& e : members) {
    widest = std::max(widest, e.width);
    heights += e.height;
    lineHeight = e.height;
  }
  CalloutLayout out;
  out.anchor = anchor;
  const int h = 10 + heights;
  CalloutBox& b = out.bubble;
  b.left = anchor.x;
  b.right = anchor.x + 22 + widest;
  b.top = anchor.y - h / 2;
  b.bottom = b.top + h;
  // Only overflow past the right or bottom edge pushes the bubble; nothing moves it back from the
  // left or top edge.
  const int dx = std::max(0, b.right - viewWidth);
  const int dy = std::max(0, b.bottom - viewHeight);
  b.left -= dx;
  b.right -= dx;
  b.top -= dy;
  b.bottom -= dy;
  out.box = {b.left + 10, b.top, b.right, b.bottom};
  out.pointer = {anchor, CalloutPoint{anchor.x + 10, anchor.y + 5},
                 CalloutPoint{anchor.x + 10, anchor.y - 5}};
  CalloutPoint at{out.box.left + 6, out.box.top + lineHeight + 5};
  for (std::size_t i = 0; i < members.size(); ++i) {
    out.textAt.push_back(at);
    at.y += lineHeight;
  }
  return out;
}
