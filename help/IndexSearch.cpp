/*
 * Lowers the search text's ASCII letters once, then keeps each topic where a case-blind word-start
 * search finds it.
 */
#include "IndexSearch.h"

#include <string>

std::vector<int> IndexRows(const HelpMgr& mgr, const String& search) {
  std::string lowered(static_cast<const char*>(search));
  for (char& c : lowered)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  std::vector<int> rows;
  for (int i = 0; i < mgr.Topics(); ++i)
    if (search.IsBlank() || mgr.Search(i, lowered.c_str(), false) != 0) rows.push_back(i);
  return rows;
}
