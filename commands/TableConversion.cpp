#include "TableConversion.h"

#include <fstream>

#include "DBError.h"
#include "Environment.h"
#include "Log.h"
#include "MacroCommands.h"

namespace {

// The longest line read, without its line end.
constexpr int maxLineLength = 179;

// Reads one line of at most maxLineLength characters; a CR before the LF is
// dropped. False at the end of the input, for a last line without line end
// and for a longer line; the stream is then no longer good.
bool ReadTableLine(std::istream& in, std::string& line) {
  line.clear();
  for (;;) {
    const int c = in.get();
    if (c == std::char_traits<char>::eof()) return false;
    if (c == '\n') break;
    if (c == '\r' && in.peek() == '\n') continue;
    if (static_cast<int>(line.size()) == maxLineLength) {
      in.setstate(std::ios::failbit);
      return false;
    }
    line.push_back(static_cast<char>(c));
  }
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
  // A header without line end, or a longer one cut at maxLineLength
  // characters, still names the columns.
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

Outcome ConvertTableFile(const String& path, int& count) {
  count = 0;
  std::ifstream in(static_cast<const char*>(path), std::ios::binary);
  if (!in.is_open()) return {Outcome::Kind::FileError, String()};
  logStream() << "Text file '" << path.SplitExt(false) << "' opened for conversion\n";
  List<String> names = ReadTableHeader(in);
  bool includeFirstRow = false;
  {
    List<String>::Iter corner(names.Detach());
    if (!corner.AtEnd()) {
      includeFirstRow = !corner.Get().IsBlank();
      corner.Replace(String());
    }
  }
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
