// WxPrompter: the program's Prompter, built on wxWidgets dialogs.
//
// Message boxes carry the caption "NorekDB" and the icon of their kind, and
// are owned by the top-level window given at construction (not owned; may
// be null). File dialogs hide
// nothing the person needs: a save dialog asks before overwriting a file,
// and a chosen name without an extension gets the default extension.
#pragma once

#include <wx/window.h>

#include "Prompter.h"

class WxPrompter : public Prompter {
 public:
  explicit WxPrompter(wxWindow* parent = nullptr) : parent_(parent) {}

  void SetParent(wxWindow* parent) { parent_ = parent; }

  Reply Message(const String& text, Icon icon, Buttons buttons) override;
  bool ChooseFile(const FileChoice& choice, String& path) override;

 private:
  wxWindow* parent_;
};

// The wxWidgets form of a filter "Name (*.x)|*.x||": without the closing
// bars.
wxString WxFilter(const char* filter);

// `name` with `defaultExt` (".ndb") added when its file part has no
// extension of its own.
wxString WithDefaultExt(const wxString& name, const char* defaultExt);
// The extension (".nt") of type `index` of `filter` when that type lists the
// one pattern "*.nt"; empty otherwise, or when there is no such type.
wxString ExtOfFilterType(const char* filter, int index);
