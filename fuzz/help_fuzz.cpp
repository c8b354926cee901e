// Fuzz target: the help file parser, its search and its cross-references.
//
// The input is the readable help text; the target scrambles it into a help
// file as the build does, so the fuzzer works on the text the parser sees.
// Every topic is read back, found by its mark, searched for its own head,
// and every cross-reference must name a topic and lie within the text.
#include <string>

#include "FuzzSupport.h"
#include "HelpMgr.h"

void fuzz::TestInput(const std::string& input) {
  std::string scrambled = input;
  for (char& c : scrambled) c = static_cast<char>(-static_cast<unsigned char>(c));
  fuzz::WriteFile("help.hlp", scrambled);
  fuzz::FileGuard guard;

  HelpMgr::SetCurrentTopic(0);
  HelpMgr mgr("help.hlp");
  if (!mgr.Open(String())) return;
  const int topics = mgr.Topics();
  fuzz::Require(topics >= 0, "topic count not negative");
  for (int i = 0; i < topics; ++i) {
    const String mark = mgr.GetMark(i);
    const String head = mgr.GetHead(i);
    const String text = mgr.GetText(i);
    fuzz::Require(mgr.HeadLength(i) >= 0, "head length not negative");
    const int found = mgr.TopicIx(mark);
    fuzz::Require(found >= 0 && found <= i, "a topic is found by its mark");
    std::string lower(head);
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    const int offsets[] = {mgr.Search(i, lower.c_str(), false), mgr.Search(i, head, true),
                           mgr.Search(i, "the", false), mgr.Search(i, "", true)};
    for (int offset : offsets) {
      fuzz::Require(offset >= 0 && offset <= text.Length(), "search offset within the text");
    }
    for (HelpMgr::RefIter ref = mgr.GetTopics(i); !ref.AtEnd(); ref.Next()) {
      fuzz::Require(ref.Get().topic >= 0 && ref.Get().topic < topics,
                    "cross-reference names a topic");
      fuzz::Require(ref.Get().offset >= 0 && ref.Get().offset <= text.Length(),
                    "cross-reference within the text");
    }
  }
  mgr.Open("Index");
  if (topics > 0) mgr.Open(topics - 1);
  mgr.Signal();
}
