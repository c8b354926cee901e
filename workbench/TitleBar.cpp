#include "TitleBar.h"

#include <wx/font.h>
#include <wx/toplevel.h>

namespace {
// The title bar's type size (bold), and the room its icon, its boxes and
// their margins take beside the title.
constexpr int kTitlePoints = 8;
constexpr int kTitleChrome = 112;
}  // namespace

int TitleBarWidth(const wxTopLevelWindow& window) {
  const wxFont font(wxFontInfo(kTitlePoints).Family(wxFONTFAMILY_SWISS).Bold());
  int width = 0;
  window.GetTextExtent(window.GetTitle(), &width, nullptr, nullptr, nullptr, &font);
  return width + kTitleChrome;
}
