/*
 * Keeps the document's title and the frame it belongs to; setting either one rewrites the frame's
 * title bar as "title - Norek" once a frame is known.
 */
#include "NorekDoc.h"

#include "WxText.h"

namespace {
// The window title of the document template.
constexpr const char* kWindowTitle = "Norek";
}  // namespace

void NorekDoc::SetFrame(wxFrame* frame) {
  frame_ = frame;
  ShowTitle();
}

void NorekDoc::AttachView(NorekView* view) { view_ = view; }

void NorekDoc::SetTitle(const String& title) {
  title_ = title;
  ShowTitle();
}

void NorekDoc::ShowTitle() {
  if (frame_) frame_->SetTitle(ToWxString(title_) + " - " + kWindowTitle);
}
