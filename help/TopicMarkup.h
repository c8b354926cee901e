// Where a shown topic text is underlined and set in italics.
//
// Offsets count characters from the start of the topic's text (HelpMgr::
// GetText), as the cross-references do. Pure functions of a loaded text.
#pragma once

#include <vector>

#include "HelpMgr.h"
#include "ManuletExport.h"

// The characters from `from` up to, not including, `to`.
struct TextRange {
  int from;
  int to;
};

inline bool operator==(const TextRange& a, const TextRange& b) {
  return a.from == b.from && a.to == b.to;
}

// The topic of the first cross-reference of `topic`, in list order, whose
// span (the referred head) holds `offset`; -1 when none does.
MANULET_API int XrefAt(const HelpMgr& mgr, int topic, int offset);

// The spans of the cross-references of `topic`, in list order.
MANULET_API std::vector<TextRange> UnderlineRanges(const HelpMgr& mgr, int topic);

// The capitalised parts of words inside a sentence, in text order: a part
// starts at an upper-case letter that follows a letter within the sentence
// (not the first letter after a line end or after one of '?', '!', '*', ':',
// TAB and '.'), outside every cross-reference, and runs over the lower-case
// letters after it. Parts of fewer than two characters, and a part still
// open at the end of the text, are left out.
MANULET_API std::vector<TextRange> ItalicRanges(const HelpMgr& mgr, int topic);
