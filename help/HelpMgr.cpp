/*
 * Loads a help text file in which each topic starts with a line beginning with '#', then a mark, a
 * blank and a head. Init reads the whole file, calls Cipher on it, counts topic lines, and has
 * Parse record where each topic's mark, head and text begin. One extra sentinel record lets the
 * last topic's text find its end. FindCrossReferences then links each topic to every topic whose
 * head occurs in its text. Open runs Init lazily and then shows the index or a topic in windows
 * made by the factory given to SetWindows; all managers share one current topic.
 */
#include "HelpMgr.h"

#include <algorithm>
#include <cstring>

#include "Log.h"
#include "Prompter.h"

HelpMgr HelpMgr::mainHelp;

namespace {

// The topic shown last, shared by every manager and window.
int currentTopic = 0;

// While this is null, OpenIndex and OpenTopic make no windows.
HelpWindowFactory* windowFactory = nullptr;

// Word separators of Search.
bool IsSearchSeparator(char c) {
  switch (c) {
    case '\'':
    case '"':
    case '(':
    case '-':
    case '/':
    case '\n':
    case '\r':
    case ' ':
      return true;
    default:
      return false;
  }
}

// A '#' starts a topic only at the very start of the text or right after '\n'.
bool StartsLine(const char* text, int pos) { return pos == 0 || text[pos - 1] == '\n'; }

}  // namespace

int HelpMgr::CurrentTopic() { return currentTopic; }

void HelpMgr::SetCurrentTopic(int topic) { currentTopic = topic; }

HelpMgr::HelpMgr(const String& file) : fileName(file) {}

HelpMgr::~HelpMgr() { Close(); }

bool HelpMgr::SetFile(const String& name) {
  // Passing the same name keeps an already open file. A different name closes the open one, and
  // the new file is read on the next Open. The result is true in every case.
  if (mainHelp.fileName == name) return true;
  if (mainHelp.file) mainHelp.Close();
  mainHelp.fileName = name;
  return true;
}

void HelpMgr::Help(const String& name) { mainHelp.Open(name); }

void HelpMgr::SetWindows(HelpWindowFactory* factory) { windowFactory = factory; }

bool HelpMgr::Open(const String& name) {
  if (!file && !Init()) return false;
  if (name == "Index")
    OpenIndex();
  else
    OpenTopic(name);
  return true;
}

bool HelpMgr::Open(int topic) {
  currentTopic = topic;
  // An empty name makes OpenTopic show currentTopic, which was just set.
  return Open(String());
}

void HelpMgr::OpenIndex() {
  if (indexWnd)
    indexWnd->Restore();
  else if (windowFactory)
    indexWnd = windowFactory->NewIndexWindow(*this);
  // While the index window is open, the topic window's index button is disabled.
  if (topicWnd) topicWnd->EnableIndexButton(false);
}

void HelpMgr::OpenTopic(const String& name) {
  // Chosen before a new window shows its first topic and moves the current
  // one.
  const int topic = name.Length() > 0 ? TopicIx(name) : currentTopic;
  if (topicWnd)
    topicWnd->Restore();
  else if (windowFactory)
    topicWnd = windowFactory->NewTopicWindow(*this);
  // With no existing window and no factory, nothing is shown.
  if (!topicWnd) return;
  topicWnd->ShowTopic(topic);
  topicWnd->EnableIndexButton(!indexWnd);
}

bool HelpMgr::Init() {
  file = std::make_unique<LineReader>(fileName);
  if (!file->good()) {
    prompter().Message(
        String("The help file '/' cannot be opened. The session will continue without help.")
            .Replace(fileName, '/'),
        Prompter::Icon::Information);
    file.reset();
    return false;
  }
  file->ReadWhole();
  helpText = file->Buffer();
  if (helpText) {
    file->Cipher();
    textLength = static_cast<int>(std::strlen(helpText));
    topics = CountTopics();
  }
  // topics is still 0 here if Buffer returned null, so that case also ends in this message.
  if (topics == 0) {
    prompter().Message(
        "There was a problem opening the help file. The session will continue without help.",
        Prompter::Icon::Error);
    Close();
    return false;
  }
  // topics + 1 records are made, the last one being the sentinel.
  topicTable = std::make_unique<TopicRec[]>(static_cast<std::size_t>(topics) + 1);
  // Parse stops early when a topic line lacks a blank or a line end, and any shortfall against the
  // count closes help.
  if (Parse() != topics) {
    Close();
    return false;
  }
  // The sentinel's markPos is textLength + 1, so GetText of the last topic runs to the end of the
  // text.
  topicTable[topics].markPos = textLength + 1;
  logStream() << "Help file '" << fileName << "' opened with " << topics << " topics\n";
  FindCrossReferences();
  return true;
}

int HelpMgr::CountTopics() const {
  int count = 0;
  for (int pos = 0; pos < textLength; ++pos)
    if (helpText[pos] == '#' && StartsLine(helpText, pos)) ++count;
  return count;
}

int HelpMgr::Parse() {
  int found = 0;
  int pos = 0;
  while (pos < textLength && found < topics) {
    if (helpText[pos] != '#' || !StartsLine(helpText, pos)) {
      ++pos;
      continue;
    }
    TopicRec& rec = topicTable[found];
    // For "#intro Welcome\r\n" at 0: markPos is 1, the blank is at 6 so headPos is 7, and '\n' is
    // at 15 so textPos is 16. GetMark then gives "intro" and HeadLength gives 16 - 7 - 2 = 7,
    // which is "Welcome".
    rec.markPos = pos + 1;
    const char* blank = std::strchr(helpText + rec.markPos, ' ');
    if (!blank) break;
    rec.headPos = static_cast<int>(blank - helpText) + 1;
    const char* lineEnd = std::strchr(helpText + rec.headPos, '\n');
    if (!lineEnd) break;
    rec.textPos = static_cast<int>(lineEnd - helpText) + 1;
    ++found;
    // Scanning resumes after the header line.
    pos = rec.textPos;
  }
  return found;
}

void HelpMgr::FindCrossReferences() {
  for (int i = 0; i < topics; ++i) {
    for (int j = 0; j < topics; ++j) {
      const int d = Search(i, GetHead(j), true);
      // Prepend puts later j first, so the list runs from the highest topic index to the lowest.
      // The list contains d, the offset of the head inside topic i's text.
      if (d != 0) topicTable[i].xrefs.Prepend(new xrefData{j, d});
    }
  }
}

void HelpMgr::Close() {
  topicTable.reset();
  file.reset();
  helpText = nullptr;
  textLength = 0;
  topics = 0;
  CloseDlg(false);
  CloseDlg(true);
}

String HelpMgr::GetMark(int i) const {
  if (!helpText) return String();
  const TopicRec& rec = topicTable[i];
  // The mark runs from just after '#' up to the blank before the head.
  return String(helpText + rec.markPos, rec.headPos - 1 - rec.markPos);
}

String HelpMgr::GetHead(int i) const {
  return String(helpText + topicTable[i].headPos, HeadLength(i));
}

int HelpMgr::HeadLength(int i) const {
  // A header line ended by LF alone right after the blank has no room for
  // the CR LF; its head is empty.
  return std::max(0, topicTable[i].textPos - topicTable[i].headPos - 2);
}

String HelpMgr::GetText(int i) const {
  const int from = topicTable[i].textPos;
  // The length ends just before the next topic's '#', which sits at markPos - 1.
  return String(helpText + from, topicTable[i + 1].markPos - 1 - from);
}

int HelpMgr::TopicIx(const String& mark) const {
  for (int i = 0; i < topics; ++i)
    if (GetMark(i) == mark) return i;
  logStream() << "Topic '" << mark << "' was not found in help\n";
  // An unknown mark is logged and falls back to topic 0.
  return 0;
}

// Returns the offset, in topic i's text, of the first spot where pattern matches starting at a
// word start. Scanning stops at the text's end or at any '#'. After a mismatch the state Other
// skips the rest of that word. For "two words" in "see two words", "see" fails at 's', and the
// match starts at 4, which is returned.
int HelpMgr::Search(int i, const char* pattern, bool exactCase) const {
  if (pattern[0] == '\0') return 0;
  enum { Between, Matching, Other } state = Between;
  int result = 0;
  int p = 0;  // next pattern character to compare
  const char* text = helpText + topicTable[i].textPos;
  for (int k = 0; text[k] != '\0' && text[k] != '#'; ++k) {
    const char c = text[k];
    if (state == Other) {
      if (IsSearchSeparator(c)) state = Between;
      continue;
    }
    if (state == Between) {
      if (IsSearchSeparator(c)) continue;
      result = k;
      p = 0;
    }
    const char lowered =
        (!exactCase && c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (lowered == pattern[p]) {
      if (pattern[p + 1] == '\0') return result;
      ++p;
      state = Matching;
    } else {
      state = IsSearchSeparator(c) ? Between : Other;
    }
  }
  return 0;
}

HelpMgr::RefIter HelpMgr::GetTopics(int i) const { return RefIter(topicTable[i].xrefs); }

void HelpMgr::Signal() const {
  if (indexWnd) indexWnd->SelectTopic(currentTopic);
}

void HelpMgr::CloseDlg(bool index) {
  if (index) {
    // Closing the index window re-enables the topic window's index button.
    if (!indexWnd) return;
    indexWnd.reset();
    if (topicWnd) topicWnd->EnableIndexButton(true);
  } else {
    topicWnd.reset();
  }
}

std::ostream& operator<<(std::ostream& os, const HelpMgr::xrefData& x) {
  return os << "xrefData: " << x.topic << "," << x.offset;
}
