#include "PairListModel.h"

#include <glib.h>

#include "PairRows.h"
#include "WxText.h"

namespace {

String Decoded(const PairRows& rows, std::size_t row, unsigned column) {
  if (row >= rows.size()) return String();
  const tpair p = rows.Tokens(row);
  return rows.Word(column == 0 ? p.first : p.second);
}

}  // namespace

std::size_t PairListModel::size() const { return rows_.size(); }

wxString PairListModel::Cell(std::size_t row, unsigned column) const {
  return ToWxString(Decoded(rows_, row, column));
}

std::string PairListModel::CellUtf8(std::size_t row, unsigned column) const {
  const String text = Decoded(rows_, row, column);
  const char* bytes = text;
  // Words are bytes: those that are not UTF-8 read as Latin-1, as
  // everywhere on the screen.
  if (g_utf8_validate(bytes, -1, nullptr)) return bytes;
  return ToWxString(text).utf8_string();
}
