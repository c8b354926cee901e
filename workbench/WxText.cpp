/*
 * Converts the program's byte texts to and from wxString, reading invalid UTF-8 as Latin-1, and
 * finds or selects such a text in a list box.
 */
#include "WxText.h"

wxString ToWxString(const char* text) {
  const wxString utf8 = wxString::FromUTF8(text);
  // FromUTF8 answers empty for invalid UTF-8; only an empty input keeps that result.
  if (!utf8.empty() || *text == '\0') return utf8;
  return wxString(text, wxConvISO8859_1);
}

String ToNorekString(const wxString& text) { return String(text.utf8_str().data()); }

wxArrayString ToWxStrings(const std::vector<String>& texts) {
  wxArrayString out;
  for (const String& t : texts) out.Add(ToWxString(t));
  return out;
}

int FindText(const wxItemContainerImmutable& box, const String& text) {
  return text.Length() == 0 ? wxNOT_FOUND : box.FindString(ToWxString(text), true);
}

void SelectText(wxItemContainerImmutable& box, const String& text) {
  box.SetSelection(FindText(box, text));
}
