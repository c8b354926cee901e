// Fuzz target: the conversion of text tables into relations.
//
// Converts the input from a stream with every header name, then the same
// input as a file through the command without a dialog.
#include <sstream>

#include "DBError.h"
#include "Environment.h"
#include "FuzzSupport.h"
#include "TableConversion.h"

void fuzz::TestInput(const std::string& text) {
  fuzz::ResetStore();
  std::istringstream in(text);
  try {
    const List<String> names = ReadTableHeader(in);
    int columns = 0;
    for (List<String>::Iter it(names); !it.AtEnd(); it.Next()) ++columns;
    fuzz::Require(columns <= maxTableColumns, "header cells within the limit");
    const int named = ConvertTable(in, names);
    fuzz::Require(named >= 0 && named <= maxTableColumns, "named columns within the header");
  } catch (const DBError&) {
    // An array filled up.
  } catch (const TableLineWithNul& nul) {
    fuzz::Require(nul.line >= 1, "a NUL is found on a line that was read");
  }
  fuzz::CheckStore();

  fuzz::ResetStore();
  fuzz::WriteFile("table.in", text);
  {
    fuzz::FileGuard guard;
    int count = 0;
    ConvertTableFile("table.in", count);
  }
  fuzz::CheckStore();
}
