#include "PairListModel.h"

#include "Environment.h"
#include "PairRows.h"
#include "Vocab.h"
#include "WxText.h"

PairListModel::PairListModel(const PairRows& rows)
    : wxDataViewVirtualListModel(static_cast<unsigned int>(rows.size())), rows_(rows) {}

void PairListModel::GetValueByRow(wxVariant& value, unsigned int row, unsigned int column) const {
  if (row >= rows_.size()) {
    value = wxString();
    return;
  }
  const tpair p = rows_.Tokens(row);
  value = ToWxString(env.vocab->Decode(column == 0 ? p.first : p.second));
}
