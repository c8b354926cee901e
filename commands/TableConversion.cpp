/*
 * Converts a tab-separated table into ternary tuples. ConvertTableFile opens the file and reads
 * the header. It lets a naming callback set the relation names and may rewind so the header
 * converts as a row too. It then runs ConvertTable under a progress scope and a store checkpoint.
 * A full vocabulary or ternary makes ConvertTable answer 0; a NUL surfaces as TableLineWithNul,
 * which the caller turns into a line number of the file.
 */
#include "TableConversion.h"

#include <fstream>
#include <new>
#include <string>

#include "ColumnNaming.h"
#include "DBError.h"
#include "Environment.h"
#include "ExchangeCommands.h"
#include "Log.h"
#include "Outcome.h"
#include "Progress.h"
#include "StoreCheckpoint.h"

namespace {

// Reads line number `number` of any length; a CR before the LF is dropped.
// A last line without line end is read like the others. False only at the
// end of the input; TableLineWithNul for a line holding a NUL, whose cells
// would otherwise end there unseen.
bool ReadTableLine(std::istream& in, std::string& line, long number) {
  // A last line without a line end is still read; false comes only when nothing is left.
  if (!std::getline(in, line)) return false;
  // Checked before the CR is dropped; the line number is counted by the caller.
  if (line.find('\0') != std::string::npos) throw TableLineWithNul{number};
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

// Cells of one line (which holds no NUL): the line is cut at tabs.
template <class Visit>
void ForEachCell(const std::string& line, Visit visit) {
  FieldScanner cells(line.c_str(), '\t');
  for (cells.Next(); !cells.AtEnd(); cells.Next())
    if (!visit(cells.Field())) return;
}

}  // namespace

List<String> ReadTableHeader(std::istream& in) {
  std::string line;
  // The result is ignored: on empty input `line` stays empty.
  ReadTableLine(in, line, 1);
  List<String> names;
  List<String>::Iter at(names.Detach());
  int cells = 0;
  ForEachCell(line, [&](const String& cell) {
    at.InsertBefore(cell);
    // With 20, the 20th cell makes cells 20 and returns false, so later cells are dropped.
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
    // Every name is encoded, even an empty one, so `relations` stays in column order with `names`.
    tail.InsertBefore(vocab.Encode(n.Get()));
    if (vocab.full) return 0;
    if (n.Get().Length() != 0) ++named;
  }
  std::string line;
  long number = 0;
  // Data lines are numbered from 1 here, whatever the file held before them.
  while (in.good() && ReadTableLine(in, line, ++number)) {
    workMeter::Tick();
    token key{};
    List<token>::Iter column(relations);
    bool stop = false;
    ForEachCell(line, [&](const String& cell) {
      if (column.AtEnd()) return false;
      const token c = vocab.Encode(cell);
      // Sets stop and returns false, ending both the cell walk and the row loop.
      if (vocab.full) return !(stop = true);
      // The first cell whose token is non-zero becomes the key; the column advances in any case.
      // E.g. names ("", "age", "city") and row "ann\t30\tParis" give (age, ann, 30) and (city,
      // ann, Paris).
      if (key.value == 0) {
        key = c;
      } else if (column.Get().value != 0) {
        ternary.Append(tuple{column.Get(), key, c});
        if (ternary.full) return !(stop = true);
      }
      column.Next();
      return true;
    });
    // Rows stored before the full array stay in the store.
    if (stop) return 0;
  }
  return named;
}

bool KeepHeaderNames(List<String>& names, bool& includeFirstRow) {
  ColumnNaming naming(names);
  // The corner cell decides whether the header is also a row; AddAll keeps every header name.
  includeFirstRow = naming.IncludeFirstRowProposed();
  naming.AddAll();
  return true;
}

Outcome ConvertTableFile(const String& path, int& count, const NameColumns& nameColumns) {
  // A .csv path goes to the CSV converter, which sets count itself.
  if (FormatOfPath(static_cast<const char*>(path)) == ExchangeFormat::Csv)
    return ConvertCsvTableFile(path, count, nameColumns);
  count = 0;
  std::ifstream in(static_cast<const char*>(path), std::ios::binary);
  if (!in.is_open()) return {Outcome::Kind::FileError, String()};
  logStream() << "Text file '" << path.SplitExt(false) << "' opened for conversion\n";
  // Names the line of the file that holds a NUL, the header counted.
  auto refuseNul = [&path](long line) -> Outcome {
    const String text = "The table '" + path + "' could not be converted: line " +
                        std::to_string(line).c_str() + " holds a NUL character.";
    logStream() << "... " << text << '\n';
    return {Outcome::Kind::FileError, text};
  };
  List<String> names;
  try {
    names = ReadTableHeader(in);
  } catch (const TableLineWithNul& nul) {
    return refuseNul(nul.line);
  }
  bool includeFirstRow = false;
  if (!nameColumns(names, includeFirstRow)) return {};
  logStream() << "... relation names: ";
  names.Print(logStream());
  if (includeFirstRow) {
    // clear resets eof when the header was the only line, so the seek back to the start works.
    in.clear();
    in.seekg(0);
  }
  // Restored only after bad_alloc and Cancel; a DBError or a NUL keeps the rows already converted.
  StoreCheckpoint checkpoint;
  try {
    // ReadFraction is taken after the header read or the rewind, so progress runs from there to
    // the end.
    ProgressScope progress("Converting '" + path.SplitPath(false) + "'", ReadFraction(in));
    count = ConvertTable(in, names);
  } catch (const DBError&) {
    return ReportCapacity("Convert");
  } catch (const TableLineWithNul& nul) {
    return refuseNul(includeFirstRow ? nul.line : nul.line + 1);
  } catch (const std::bad_alloc&) {
    checkpoint.Restore();
    return ReportMemory("Convert");
  } catch (const WorkCancelled&) {
    checkpoint.Restore();
    return ReportCancelled("Convert");
  }
  const String text = String(count) + " concrete relations imported from table.";
  logStream() << "... " << text << '\n';
  return {Outcome::Kind::Ok, text};
}
