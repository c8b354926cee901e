#include "PairListCtrl.h"

#include <wx/fontutil.h>
#include <wx/settings.h>

#include <algorithm>

#include "PairRows.h"

namespace {

GdkRGBA Rgba(const wxColour& c) {
  return GdkRGBA{c.Red() / 255.0, c.Green() / 255.0, c.Blue() / 255.0, 1};
}

}  // namespace

PairListCtrl::PairListCtrl(wxWindow* parent, wxWindowID id, const PairRows& rows, wxSize minSize,
                           const wxColour& background, const wxColour& text)
    : texts_(rows) {
  PairTableLook look;
  const wxFont font = parent->GetFont();
  look.font = font.IsOk() ? font.GetNativeFontInfo()->description : nullptr;
  look.background = Rgba(background);
  look.text = Rgba(text);
  look.selection = Rgba(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
  look.selectionText = Rgba(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
  look.columnTitles[0] = look.columnTitles[1] = ">>";
  GtkWidget* frame = NewPairTable(*this, look, &table_);
  // The keyboard goes to the table inside the frame: wx follows its focus.
  m_focusWidget = table_;
  // The frame's floating reference goes to the dialog's container; wx takes
  // one more, which it gives up when it destroys the frame with this window.
  Create(parent, id, frame);
  // The table never gets less height than its frame and scroll bar need:
  // below that, GTK's scroll bar cannot lay itself out.
  int toolkitLeast = 0;
  gtk_widget_get_preferred_height(frame, &toolkitLeast, nullptr);
  minSize.y = std::max(minSize.y, toolkitLeast);
  SetMinSize(minSize);
  SetInitialSize(minSize);
  state_.Reset(rows.size());
  PairTableRowsReset(table_);
}

PairListCtrl::~PairListCtrl() { DetachPairTable(table_); }

void PairListCtrl::RowsChanged() {
  state_.Reset(texts_.size());
  PairTableRowsReset(table_);
}

void PairListCtrl::SelectAll() {
  state_.SelectAll();
  Changed();
}

void PairListCtrl::UnselectAll() {
  state_.UnselectAll();
  Changed();
}

void PairListCtrl::Select(const std::vector<std::size_t>& rows) {
  state_.Select(rows);
  Changed();
}

void PairListCtrl::EnsureVisible(std::size_t row) {
  state_.EnsureVisible(row);
  Changed();
}

int PairListCtrl::RowTop(std::size_t row) const {
  int x = 0;
  int y = 0;
  // The table sits inside the frame's border.
  gtk_widget_translate_coordinates(table_, m_widget, 0, 0, &x, &y);
  return y + PairTableRowTop(table_, row);
}

int PairListCtrl::RowHeight() const { return PairTableRowHeight(table_); }

int PairListCtrl::ColumnWidth(unsigned column) const {
  return PairTableColumnWidth(table_, column);
}

void PairListCtrl::Changed() { PairTableChanged(table_); }

void PairListCtrl::SelectionChanged() {
  if (onSelectionChanged) onSelectionChanged();
}

void PairListCtrl::RowActivated(std::size_t row) {
  if (onActivated) onActivated(row);
}

void PairListCtrl::HeaderClicked(unsigned column) {
  if (onHeaderClicked) onHeaderClicked(column);
}

void PairListCtrl::CopyAsked() {
  if (onCopy) onCopy();
}
