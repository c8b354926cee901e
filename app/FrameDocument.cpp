/*
 * Keeps the document's title and copies it into the frame's caption as "<title> - Norek" whenever
 * the title or the frame changes; before SetFrame titles are only stored.
 */
#include "FrameDocument.h"

#include "WxText.h"

namespace {
// The window title of the document template.
constexpr const char* kWindowTitle = "Norek";
}  // namespace

void FrameDocument::SetFrame(wxFrame* frame) {
  frame_ = frame;
  ShowTitle();
}

void FrameDocument::AttachView(NorekView* view) { view_ = view; }

void FrameDocument::SetTitle(const String& title) {
  title_ = title;
  ShowTitle();
}

void FrameDocument::ShowTitle() {
  if (frame_) frame_->SetTitle(ToWxString(title_) + " - " + kWindowTitle);
}
