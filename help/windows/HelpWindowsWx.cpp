#include "HelpWindowsWx.h"

#include <wx/dialog.h>
#include <wx/weakref.h>

#include <memory>

#include "HelpMgr.h"
#include "HelpWindows.h"
#include "IndexDialog.h"
#include "OwnWindowGroup.h"
#include "TopicDialog.h"

namespace {

// Brings a top-level window back from an iconised or hidden state.
void Restore(wxDialog& dlg) {
  if (dlg.IsIconized()) dlg.Iconize(false);
  dlg.Show();
  dlg.Raise();
}

// The manager's handle on a topic window. Destroying the handle destroys
// the window; the window may already be gone when the toolkit has shut down,
// which the weak reference notices.
class TopicHandle : public TopicWindow {
 public:
  explicit TopicHandle(HelpMgr& mgr) : dlg(new TopicDialog(mgr)) { GiveOwnWindowGroup(*dlg); }
  ~TopicHandle() override {
    if (dlg) dlg->Destroy();
  }
  void Restore() override {
    if (dlg) ::Restore(*dlg);
  }
  void ShowTopic(int i) override {
    if (dlg) dlg->ShowTopic(i);
  }
  void EnableIndexButton(bool enable) override {
    if (dlg) dlg->EnableIndexButton(enable);
  }

 private:
  wxWeakRef<TopicDialog> dlg;
};

// The manager's handle on an index window, like TopicHandle.
class IndexHandle : public IndexWindow {
 public:
  explicit IndexHandle(HelpMgr& mgr) : dlg(new IndexDialog(mgr)) { GiveOwnWindowGroup(*dlg); }
  ~IndexHandle() override {
    if (dlg) dlg->Destroy();
  }
  void Restore() override {
    if (dlg) ::Restore(*dlg);
  }
  void SelectTopic(int i) override {
    if (dlg) dlg->SelectTopic(i);
  }

 private:
  wxWeakRef<IndexDialog> dlg;
};

class WxHelpWindows : public HelpWindowFactory {
 public:
  std::unique_ptr<TopicWindow> NewTopicWindow(HelpMgr& mgr) override {
    return std::make_unique<TopicHandle>(mgr);
  }
  std::unique_ptr<IndexWindow> NewIndexWindow(HelpMgr& mgr) override {
    return std::make_unique<IndexHandle>(mgr);
  }
};

}  // namespace

void InstallHelpWindows() {
  static WxHelpWindows factory;
  HelpMgr::SetWindows(&factory);
}
