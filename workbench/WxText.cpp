#include "WxText.h"

wxString ToWxString(const char* text) {
  const wxString utf8 = wxString::FromUTF8(text);
  if (!utf8.empty() || *text == '\0') return utf8;
  return wxString(text, wxConvISO8859_1);
}

String ToNorekString(const wxString& text) { return String(text.utf8_str().data()); }
