#include "RecentFileList.h"

#include <wx/menu.h>

RecentFileList::RecentFileList(size_t maxFiles, wxWindowID idBase, int after, int last)
    : wxFileHistory(maxFiles, idBase), after_(after), last_(last) {}

void RecentFileList::AddFileToHistory(const wxString& file) {
  wxFileHistory::AddFileToHistory(file);
  ArrangeMenus();
}

void RecentFileList::RemoveFileFromHistory(size_t i) {
  wxFileHistory::RemoveFileFromHistory(i);
  ArrangeMenus();
}

void RecentFileList::ArrangeMenus() const {
  for (wxObject* menu : GetMenus()) Arrange(*static_cast<wxMenu*>(menu));
}

void RecentFileList::Arrange(wxMenu& menu) const {
  wxMenuItem* last = menu.Remove(last_);
  // Drop every separator after `after`, then put back the ones wanted.
  size_t afterPosition = 0;
  menu.FindChildItem(after_, &afterPosition);
  for (size_t p = menu.GetMenuItemCount(); p-- > afterPosition + 1;) {
    wxMenuItem* item = menu.FindItemByPosition(p);
    if (item->IsSeparator()) menu.Destroy(item);
  }
  menu.InsertSeparator(afterPosition + 1);
  if (GetCount() > 0) menu.AppendSeparator();
  menu.Append(last);
}
