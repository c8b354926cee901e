// What the group callout of one operand dialog shows and where it goes.
//
// The callout is a speech bubble right of an operand dialog that lists the
// members of the group named by the right element of the dialog's selected
// row. Everything here is plain computation on relations and pixel
// positions: the view measures texts and windows, these functions decide,
// and the drawing (GroupCallout) only carries the result out on the canvas.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "PairRows.h"
#include "String.h"
#include "Token.h"

class BinaryRelation;

struct CalloutPoint {
  int x = 0;
  int y = 0;
};

// A rectangle by its edges; right and bottom lie just outside it.
struct CalloutBox {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// Width and height a text takes on the canvas.
struct CalloutExtent {
  int width = 0;
  int height = 0;
};

// The group token that the right element of row `selectedRow` of the pair
// list `rows` names (the rows count only pairs whose left element is not
// nullToken). None when the row is negative or past the end, or the right
// element is no group token.
std::optional<token> SelectedGroup(const PairRows& rows, int selectedRow);

// The texts in `store` of the members of group `g` as `relation` defines
// it, in the order of the GroupMembers cursor.
std::vector<String> GroupMemberTexts(const BinaryRelation& relation, const token& g,
                                     const Environment& store);

// Screen positions from which the anchor is worked out.
struct CalloutAnchorInput {
  int dialogWidth = 0;        // width of the operand dialog's window
  CalloutPoint dialogClient;  // the dialog's client origin on the screen
  CalloutPoint listClient;    // the pair list's client origin on the screen
  int rowTop = 0;             // top of the selected row, list-client coordinates
  CalloutPoint viewClient;    // the view's client origin on the screen
};

// The point the callout's pointer touches, in view-client coordinates: the
// point (dialog width, row top + 7) of the list, mapped to the view, less
// the list's client offset inside the dialog. It lies at the dialog's right
// edge, 7 pixels below the top of the selected row.
CalloutPoint CalloutAnchor(const CalloutAnchorInput& in);

// Where every part of a callout is drawn.
struct CalloutLayout {
  CalloutPoint anchor;
  CalloutBox bubble;                    // the bubble including the 10 pixels of the pointer
  CalloutBox box;                       // the filled box: the bubble without the pointer strip
  std::array<CalloutPoint, 3> pointer;  // tip at the anchor, even when pushed
  std::vector<CalloutPoint> textAt;     // lower-left corner of each member
};

// Lays out a callout for members of the given extents (in cursor order) at
// `anchor` in a view of `viewWidth` by `viewHeight`: the box is 12 + widest
// pixels wide and 10 + sum of heights high, centred on the anchor's height
// and pushed left and up until it lies inside the view. Each line is as
// high as the last member measured.
CalloutLayout LayoutCallout(CalloutPoint anchor, const std::vector<CalloutExtent>& members,
                            int viewWidth, int viewHeight);
