// FrameDocument: the document of the single-document window.
//
// Holds no data of its own: the database lives in the global environment
// and database files are written by the view's commands. The document only
// shows its title ("Untitled" or the database name) in the frame's caption,
// as "<title> - Norek". Not owned by the frame; the application keeps it
// alive for the lifetime of the frame.
#pragma once

#include <wx/frame.h>

#include "DocumentLink.h"

class FrameDocument : public DocumentLink {
 public:
  FrameDocument() = default;

  // The frame whose caption shows the title; set once the frame exists.
  void SetFrame(wxFrame* frame);
  void AttachView(NorekView* view) override;
  void SetTitle(const String& title) override;

  NorekView* View() const { return view_; }

 private:
  void ShowTitle();

  String title_ = "Untitled";
  wxFrame* frame_ = nullptr;
  NorekView* view_ = nullptr;
};
