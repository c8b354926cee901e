/*
 * Maps the Prompter's neutral icons, buttons and replies onto wxWidgets message-box styles and
 * ids. It also turns a FileChoice into a wxFileDialog whose filter, title, starting folder and
 * name come from the choice, and then completes the chosen name with an extension.
 */
#include "WxPrompter.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include <string>

#include "MessageBoxIcons.h"
#include "WxText.h"

namespace {

constexpr const char* kCaption = "NorekDB";

long IconStyle(Prompter::Icon icon) {
  switch (icon) {
    case Prompter::Icon::Information:
      return wxICON_INFORMATION;
    case Prompter::Icon::Error:
      return wxICON_ERROR;
    case Prompter::Icon::Warning:
      return wxICON_WARNING;
    case Prompter::Icon::Question:
      return wxICON_QUESTION;
  }
  // Reached only for a value outside the enum.
  return wxICON_NONE;
}

long ButtonStyle(Prompter::Buttons buttons) {
  switch (buttons) {
    case Prompter::Buttons::Ok:
      return wxOK;
    case Prompter::Buttons::OkCancel:
      return wxOK | wxCANCEL;
    case Prompter::Buttons::YesNo:
      return wxYES_NO;
    case Prompter::Buttons::YesNoCancel:
      return wxYES_NO | wxCANCEL;
  }
  return wxOK;
}

Prompter::Reply ReplyOf(int id) {
  switch (id) {
    case wxID_YES:
      return Prompter::Reply::Yes;
    case wxID_NO:
      return Prompter::Reply::No;
    case wxID_OK:
      return Prompter::Reply::Ok;
    // Any other id, wxID_CANCEL included, counts as Cancel.
    default:
      return Prompter::Reply::Cancel;
  }
}

}  // namespace

wxString WxFilter(const char* filter) {
  wxString f = ToWxString(filter);
  while (f.EndsWith("|")) f.RemoveLast();
  return f;
}

wxString WithDefaultExt(const wxString& name, const char* defaultExt) {
  // The extension test looks at the file part only, so "/a.b/trips" with ".ndb" becomes
  // "/a.b/trips.ndb".
  if (!wxFileName(name).GetExt().empty() || *defaultExt == '\0') return name;
  return name + ToWxString(defaultExt);
}

wxString ExtOfFilterType(const char* filter, int index) {
  const wxArrayString parts = wxSplit(WxFilter(filter), '|', '\0');
  // Parts alternate description and pattern, so type index 1 of "A (*.ndb)|*.ndb|B (*.nt)|*.nt" is
  // part 3, "*.nt", which gives ".nt".
  const std::size_t at = 2 * static_cast<std::size_t>(index) + 1;
  if (index < 0 || at >= parts.size()) return wxString();
  const wxString pattern = parts[at];
  // A list or a wildcard after the leading "*", as in "*.a;*.b" or "*.*", names no single
  // extension.
  if (!pattern.StartsWith("*.") || pattern.find_first_of(";*?", 1) != wxString::npos)
    return wxString();
  return pattern.Mid(1);
}

Prompter::Reply WxPrompter::Message(const String& text, Icon icon, Buttons buttons) {
  wxMessageDialog box(parent_, ToWxString(text), kCaption, IconStyle(icon) | ButtonStyle(buttons));
  const MessageBoxIcons icons;
  return ReplyOf(box.ShowModal());
}

bool WxPrompter::ChooseFile(const FileChoice& choice, String& path) {
  const long style = choice.forSaving ? wxFD_SAVE | wxFD_OVERWRITE_PROMPT : wxFD_OPEN;
  const wxString title =
      choice.title.IsBlank() ? wxString(wxFileSelectorPromptStr) : ToWxString(choice.title);
  const wxFileName proposed(ToWxString(choice.fileName));
  wxFileDialog dialog(parent_, title, proposed.GetPath(), proposed.GetFullName(),
                      WxFilter(choice.filter), style);
  // A cancelled dialog returns false and leaves `path` as it was.
  if (dialog.ShowModal() != wxID_OK) return false;
  // A name typed without extension takes that of the chosen file type.
  const wxString typeExt = ExtOfFilterType(choice.filter, dialog.GetFilterIndex());
  // The default extension is used only when the chosen type has no single extension of its own.
  const std::string ext =
      typeExt.empty() ? std::string(choice.defaultExt) : std::string(typeExt.utf8_str());
  path = ToNorekString(WithDefaultExt(dialog.GetPath(), ext.c_str()));
  return true;
}
