// HelpMgr: the help text of the program and the windows that show it.
//
// The help file holds the text scrambled (LineReader::Cipher). Unscrambled, a
// topic begins with a line '#' + mark + blank + head + CR LF and its text
// runs up to the '#' that begins the next topic; text before the first
// header is ignored. A topic refers to another when the other's head occurs
// in its text at the start of a word, case as written.
//
// The manager loads its file on the first request (Open), cuts it into
// topics and works out the cross-references; the text stays loaded until the
// file name changes or the manager is destroyed. It owns the reader (and with
// it the text) and the topic and index windows it opens; the windows reach
// the text only through the operations below and the current topic.
//
// The program uses the module's one manager through SetFile and Help.
// Operations that take a topic number expect 0 <= i < Topics() of a loaded
// text. Single-threaded: the user-interface thread only.
#pragma once

#include <memory>
#include <ostream>

#include "HelpWindows.h"
#include "LineReader.h"
#include "List.h"
#include "ManuletExport.h"
#include "String.h"

class MANULET_API HelpMgr {
 public:
  // Topic `topic` is mentioned `offset` characters from the start of the
  // referring topic's text.
  struct xrefData {
    int topic;
    int offset;
  };

  // Cursor over the cross-references of one topic, newest first. Valid while
  // the text stays loaded.
  class RefIter {
   public:
    explicit RefIter(const List<xrefData>& refs) : at(refs) {}
    bool AtEnd() const { return at.AtEnd(); }
    void Next() { at.Next(); }
    const xrefData& Get() const { return at.Get(); }

   private:
    List<xrefData>::Iter at;
  };

  HelpMgr() = default;
  // A manager of its own for the help file `file`, loaded on the first Open.
  explicit HelpMgr(const String& file);
  ~HelpMgr();
  HelpMgr(const HelpMgr&) = delete;
  HelpMgr& operator=(const HelpMgr&) = delete;

  // Names the module's help file. A new name closes the windows and unloads
  // the text; the file is read on the next Help. Always answers true.
  static bool SetFile(const String& name);
  // Opens the module's help at the topic with mark `name` (see Open).
  static void Help(const String& name);
  // Installs the maker of help windows; not owned, null for none.
  static void SetWindows(HelpWindowFactory* factory);
  // The topic shown last; 0 at start. Shared by every manager and window.
  static int CurrentTopic();
  static void SetCurrentTopic(int topic);

  // Loads the text if needed, then shows the topic with mark `name`, the
  // current topic for the empty name, or the index window for "Index".
  // False when no help could be loaded.
  bool Open(const String& name);
  // Makes `topic` current, then opens it.
  bool Open(int topic);

  int Topics() const { return topics; }
  // The mark of topic i; the empty text while no help is loaded.
  String GetMark(int i) const;
  String GetHead(int i) const;
  int HeadLength(int i) const;
  String GetText(int i) const;
  // The first topic with exactly this mark; 0, with a log line, when none.
  int TopicIx(const String& mark) const;
  // Offset in topic i's text of the first match of `pattern` at the start of
  // a word, before the first '#'; 0 when none (a match at offset 0 reads the
  // same). Unless `exactCase`, text letters are lowered before comparing and
  // the pattern is expected in lower case.
  int Search(int i, const char* pattern, bool exactCase) const;
  RefIter GetTopics(int i) const;

  // Lets an open index window select the current topic.
  void Signal() const;
  // Closes the index window (true) or the topic window (false).
  void CloseDlg(bool index);

 private:
  struct TopicRec {
    int markPos = 0;  // first character after the '#'
    int headPos = 0;  // first character after the blank that ends the mark
    int textPos = 0;  // first character after the header line
    List<xrefData> xrefs;
  };

  bool Init();
  void Close();
  // Counts the '#' that begin a line of the text.
  int CountTopics() const;
  // Fills the topic records; answers the number of complete headers.
  int Parse();
  void FindCrossReferences();
  void OpenIndex();
  void OpenTopic(const String& name);

  static HelpMgr mainHelp;

  String fileName;
  std::unique_ptr<LineReader> file;
  const char* helpText = nullptr;  // the reader's buffer, unscrambled
  int textLength = 0;              // characters before the first NUL
  int topics = 0;
  std::unique_ptr<TopicRec[]> topicTable;  // topics + 1 records
  std::unique_ptr<TopicWindow> topicWnd;
  std::unique_ptr<IndexWindow> indexWnd;
};

MANULET_API std::ostream& operator<<(std::ostream& os, const HelpMgr::xrefData& x);
