/*
 * Turns a topic's cross-reference list into display spans, each as long as the referred topic's
 * head, and finds italics in one pass over the text with a three-state walk that asks XrefAt, so
 * that capitals inside a reference stay plain.
 */
#include "TopicMarkup.h"

namespace {

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }

// Characters that end a sentence part for the italics walk.
bool EndsSentencePart(char c) {
  switch (c) {
    case '?':
    case '!':
    case '*':
    case ':':
    case '\n':
    case '\t':
    case '.':
      return true;
    default:
      return false;
  }
}

}  // namespace

int XrefAt(const HelpMgr& mgr, int topic, int offset) {
  for (HelpMgr::RefIter it = mgr.GetTopics(topic); !it.AtEnd(); it.Next()) {
    const HelpMgr::xrefData& x = it.Get();
    // Half-open span: a reference at 8 to a 14-character head covers offsets 8 to 21.
    if (x.offset <= offset && offset < x.offset + mgr.HeadLength(x.topic)) return x.topic;
  }
  return -1;
}

std::vector<TextRange> UnderlineRanges(const HelpMgr& mgr, int topic) {
  std::vector<TextRange> ranges;
  for (HelpMgr::RefIter it = mgr.GetTopics(topic); !it.AtEnd(); it.Next()) {
    const HelpMgr::xrefData& x = it.Get();
    ranges.push_back({x.offset, x.offset + mgr.HeadLength(x.topic)});
  }
  return ranges;
}

std::vector<TextRange> ItalicRanges(const HelpMgr& mgr, int topic) {
  enum { Outside, InWord, InCapital } state = Outside;
  std::vector<TextRange> ranges;
  const String text = mgr.GetText(topic);
  int start = 0;
  for (int k = 0; k < text.Length(); ++k) {
    const char c = text[k];
    switch (state) {
      case Outside:
        if (IsUpper(c) || IsLower(c)) state = InWord;
        break;
      case InWord:
        if (!IsUpper(c))
          state = EndsSentencePart(c) ? Outside : InWord;
        else if (XrefAt(mgr, topic, k) < 0) {
          state = InCapital;
          start = k;
        }
        break;
      case InCapital:
        // A part closes at its first character that is not lower case, so a part reaching the
        // text's end is never pushed; 'Q' alone gives k - start = 1 and is dropped.
        if (IsLower(c)) break;
        state = EndsSentencePart(c) ? Outside : InWord;
        if (k - start >= 2) ranges.push_back({start, k});
        break;
    }
  }
  return ranges;
}
