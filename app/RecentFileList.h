// RecentFileList: the recent-file list, whose entries stand in the File
// menu between two separators right above Exit, as the list grows and
// shrinks. Each entry is labelled by RecentLabels (the name and enough of
// its folder), whatever folder the other entries are in.
//
// wxFileHistory appends a new entry, and the separator before the first,
// at the end of its menus; after every change this list puts the menus
// back in order. Invariant of each menu it uses (after Arrange): the item
// `after`, one separator, the entries in the order of their ids, one
// separator when there is an entry, then the item `last`. The menus are
// owned by their menu bars.
#pragma once

#include <wx/filehistory.h>

class RecentFileList : public wxFileHistory {
 public:
  // A list of at most `maxFiles` entries with the ids idBase, idBase + 1,
  // ...; in its menus they follow the item `after` and precede `last`.
  RecentFileList(size_t maxFiles, wxWindowID idBase, int after, int last);

  void AddFileToHistory(const wxString& file) override;
  void RemoveFileFromHistory(size_t i) override;
  using wxFileHistory::AddFilesToMenu;
  void AddFilesToMenu(wxMenu* menu) override;
  void Load(const wxConfigBase& config) override;
  // Puts `menu`, which holds `after` and `last`, in the order above.
  void Arrange(wxMenu& menu) const;

 private:
  void ArrangeMenus() const;
  // Gives every entry of every menu its RecentLabels label.
  void Relabel() const;

  int after_;
  int last_;
};
