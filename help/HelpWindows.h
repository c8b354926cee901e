// The windows through which the help manager shows its text.
//
// The manager owns the one topic window and the one index window it has
// open; destroying such an object closes its window. A HelpWindowFactory
// makes them: the program installs one built on its toolkit with
// HelpMgr::SetWindows, and without one the manager keeps its text and its
// current topic but shows nothing.
#pragma once

#include <memory>

#include "ManuletExport.h"

class HelpMgr;

// Shows one topic at a time with its cross-references.
class MANULET_API TopicWindow {
 public:
  virtual ~TopicWindow() = default;
  // Brings the window back from an iconised or hidden state to the front.
  virtual void Restore() = 0;
  // Shows topic `i` and makes it the current topic; nothing for a topic
  // number outside the text or a topic without a mark.
  virtual void ShowTopic(int i) = 0;
  virtual void EnableIndexButton(bool enable) = 0;
};

// Lists topic heads and finds topics by text.
class MANULET_API IndexWindow {
 public:
  virtual ~IndexWindow() = default;
  virtual void Restore() = 0;
  // Selects the row of topic `i`; no change when it is not listed.
  virtual void SelectTopic(int i) = 0;
};

// Creates the windows for a manager, which must outlive them. A new topic
// window is shown at the screen position (300, 200) with no topic to go back
// to, at the first topic; a new index window is shown with every topic listed
// and the current topic selected.
class MANULET_API HelpWindowFactory {
 public:
  virtual ~HelpWindowFactory() = default;
  virtual std::unique_ptr<TopicWindow> NewTopicWindow(HelpMgr& mgr) = 0;
  virtual std::unique_ptr<IndexWindow> NewIndexWindow(HelpMgr& mgr) = 0;
};
