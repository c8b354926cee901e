/*
 * Builds a 15-pixel teletype-family font, naming Courier New only when that face is installed.
 */
#include "FixedFont.h"

#include <wx/fontenum.h>

wxFont FixedPitchFont() {
  wxFontInfo info(wxSize(0, 15));
  info.Family(wxFONTFAMILY_TELETYPE);
  if (wxFontEnumerator::IsValidFacename("Courier New")) info.FaceName("Courier New");
  return wxFont(info);
}
