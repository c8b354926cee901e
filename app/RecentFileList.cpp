/*
 * Keeps every menu's recent-file entries relabelled and in place. Each change to the list goes
 * through wxFileHistory first, then Relabel rewrites the labels from RecentLabels, and
 * ArrangeMenus puts each menu back in the order the header describes.
 */
#include "RecentFileList.h"

#include <wx/menu.h>

#include <string>
#include <vector>

#include "RecentLabels.h"

RecentFileList::RecentFileList(size_t maxFiles, wxWindowID idBase, int after, int last)
    : wxFileHistory(maxFiles, idBase), after_(after), last_(last) {}

void RecentFileList::AddFileToHistory(const wxString& file) {
  wxFileHistory::AddFileToHistory(file);
  Relabel();
  ArrangeMenus();
}

void RecentFileList::RemoveFileFromHistory(size_t i) {
  wxFileHistory::RemoveFileFromHistory(i);
  Relabel();
  ArrangeMenus();
}

void RecentFileList::AddFilesToMenu(wxMenu* menu) {
  wxFileHistory::AddFilesToMenu(menu);
  Relabel();
}

void RecentFileList::Load(const wxConfigBase& config) {
  wxFileHistory::Load(config);
  Relabel();
}

// A label depends on the whole list, so every entry of every menu is rewritten, not just the new
// one; a menu without an entry's id is skipped.
void RecentFileList::Relabel() const {
  std::vector<std::string> paths;
  for (size_t i = 0; i < GetCount(); ++i) paths.push_back(GetHistoryFile(i).utf8_string());
  const std::vector<std::string> labels = RecentLabels(paths);
  for (wxObject* object : GetMenus()) {
    auto* menu = static_cast<wxMenu*>(object);
    for (size_t i = 0; i < labels.size(); ++i) {
      const int id = GetBaseId() + static_cast<int>(i);
      if (!menu->FindItem(id)) continue;
      // '&' in a file name is shown, not taken as a mnemonic.
      wxString label = wxString::FromUTF8(labels[i]);
      label.Replace("&", "&&");
      // The index gives the mnemonic, so entry 0 reads "&1 trips.ndb (data)".
      menu->SetLabel(id, wxString::Format("&%zu %s", i + 1, label));
    }
  }
}

void RecentFileList::ArrangeMenus() const {
  for (wxObject* menu : GetMenus()) Arrange(*static_cast<wxMenu*>(menu));
}

void RecentFileList::Arrange(wxMenu& menu) const {
  // last_ is detached here and appended again at the end, so it always follows the entries.
  wxMenuItem* last = menu.Remove(last_);
  // Drop every separator after `after`, then put back the ones wanted.
  size_t afterPosition = 0;
  menu.FindChildItem(after_, &afterPosition);
  // Walks from the end so that destroying an item does not shift the positions still to visit;
  // entries are never removed, only separators.
  for (size_t p = menu.GetMenuItemCount(); p-- > afterPosition + 1;) {
    wxMenuItem* item = menu.FindItemByPosition(p);
    if (item->IsSeparator()) menu.Destroy(item);
  }
  menu.InsertSeparator(afterPosition + 1);
  if (GetCount() > 0) menu.AppendSeparator();
  menu.Append(last);
}
