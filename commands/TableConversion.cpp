#include "TableConversion.h"

#include <fstream>

#include "ColumnNaming.h"
#include "DBError.h"
#include "Environment.h"
#include "ExchangeCommands.h"
#include "Log.h"
#include "MacroCommands.h"

namespace {

// Reads one line of any length; a CR before the LF is dropped. A last line
// without line end is read like the others. False only at the end of the
// input.
bool ReadTableLine(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

// Cells of one line: the line is cut at tabs; a NUL inside the line ends it.
template <class Visit>
void ForEachCell(const std::string& line, Visit visit) {
  FieldScanner cells(line.c_str(), '\t');
  for (cells.Next(); !cells.AtEnd(); cells.Next())
    if (!visit(cells.Field())) return;
}

}  // namespace

List<String> ReadTableHeader(std::istream& in) {
  std::string line;
  ReadTableLine(in, line);
  List<String> names;
  List<String>::Iter at(names.Detach());
  int cells = 0;
  ForEachCell(line, [&](const String& cell) {
    at.InsertBefore(cell);
    return ++cells < maxTableColumns;
  });
  return names;
}

int ConvertTable(std::istream& in, const List<String>& names) {
  Vocab& vocab = *env.vocab;
  Ternary& ternary = *env.ternary;
  List<token> relations;
  List<token>::Iter tail(relations.Detach());
  int named = 0;
  for (List<String>::Iter n(names); !n.AtEnd(); n.Next()) {
    tail.InsertBefore(vocab.Encode(n.Get()));
    if (vocab.full) return 0;
    if (n.Get().Length() != 0) ++named;
  }
  std::string line;
  while (in.good() && ReadTableLine(in, line)) {
    token key{};
    List<token>::Iter column(relations);
    bool stop = false;
    ForEachCell(line, [&](const String& cell) {
      if (column.AtEnd()) return false;
      const token c = vocab.Encode(cell);
      if (vocab.full) return !(stop = true);
      if (key.value == 0) {
        key = c;
      } else if (column.Get().value != 0) {
        ternary.Append(tuple{column.Get(), key, c});
        if (ternary.full) return !(stop = true);
      }
      column.Next();
      return true;
    });
    if (stop) return 0;
  }
  return named;
}

bool KeepHeaderNames(List<String>& names, bool& includeFirstRow) {
  ColumnNaming naming(names);
  includeFirstRow = naming.IncludeFirstRowProposed();
  naming.AddAll();
  return true;
}

Outcome ConvertTableFile(const String& path, int& count, const NameColumns& nameColumns) {
  if (FormatOfPath(static_cast<const char*>(path)) == ExchangeFormat::Csv)
    return ConvertCsvTableFile(path, count, nameColumns);
  count = 0;
  std::ifstream in(static_cast<const char*>(path), std::ios::binary);
  if (!in.is_open()) return {Outcome::Kind::FileError, String()};
  logStream() << "Text file '" << path.SplitExt(false) << "' opened for conversion\n";
  List<String> names = ReadTableHeader(in);
  bool includeFirstRow = false;
  if (!nameColumns(names, includeFirstRow)) return {};
  logStream() << "... relation names: ";
  names.Print(logStream());
  if (includeFirstRow) {
    in.clear();
    in.seekg(0);
  }
  try {
    count = ConvertTable(in, names);
  } catch (const DBError&) {
    return ReportCapacity("Convert");
  }
  const String text = String(count) + " concrete relations imported from table.";
  logStream() << "... " << text << '\n';
  return {Outcome::Kind::Ok, text};
}
