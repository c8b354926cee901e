// Which topics the index lists for a search text.
#pragma once

#include <vector>

#include "HelpMgr.h"
#include "ManuletExport.h"
#include "String.h"

// Topic numbers in order: every topic when `search` is blank, else those in
// whose text the lower-cased `search` starts a word, letters compared
// without case (HelpMgr::Search).
MANULET_API std::vector<int> IndexRows(const HelpMgr& mgr, const String& search);
