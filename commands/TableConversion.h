// Table conversion: turns a tab-separated text table into concrete
// relations. Every named column becomes a relation relating each row's key
// (its first non-empty cell) to the row's cell in that column.
//
// The header line proposes the relation names: cell 0 is the corner cell,
// cell j (1..19) names column j. Lines may be of any length; a last line
// without line end is converted like the others.
#pragma once

#include <functional>
#include <istream>

#include "List.h"
#include "Outcome.h"
#include "String.h"

// The most header cells a table can have; later cells are ignored.
constexpr int maxTableColumns = 20;

// Thrown where a line of a table holds a NUL character, which no cell may
// hold: `line` counts the lines the throwing reader has read, from 1. The
// rows converted before it stay, as after a reached capacity.
struct TableLineWithNul {
  long line;
};

// Reads the header line of `in` and returns its cells (at most
// maxTableColumns) in column order. Leaves `in` after the header line.
// TableLineWithNul (line 1) when the header holds a NUL.
List<String> ReadTableHeader(std::istream& in);

// Converts the rows of `in` into tuples (names[j], key, cell j) for every
// column j whose name is not empty; names[0] belongs to the key column and
// is not used. Returns the number of named columns, or 0 when an array of
// the store was found full. DBError propagates from the store;
// TableLineWithNul stops the conversion at a row that holds a NUL.
int ConvertTable(std::istream& in, const List<String>& names);

// Names the columns of a table before it is converted: gets the header
// cells (element 0 the corner cell) and names them in place, as a
// ColumnNaming does, and tells whether the header line is converted as a
// row too. Answers false when the person cancelled: nothing is converted.
using NameColumns = std::function<bool(List<String>& names, bool& includeFirstRow)>;

// Keeps every header name; converts the header line too exactly when its
// corner cell is not blank.
bool KeepHeaderNames(List<String>& names, bool& includeFirstRow);

// The whole conversion of the file at `path`: reads the header, lets
// `nameColumns` name the columns, logs the names and converts the rows.
// Sets `count` to the number of relations named. Ok: "<count> concrete
// relations imported from table."; Ok without a message when the naming was
// cancelled; a reached capacity as ReportCapacity("Convert"); FileError,
// without a message, when the file cannot be opened; FileError "The table
// '<path>' could not be converted: line <n> holds a NUL character." when
// one does (the rows before it stay converted). A file named ".csv" is a
// CSV table (see ConvertCsvTableFile).
Outcome ConvertTableFile(const String& path, int& count,
                         const NameColumns& nameColumns = KeepHeaderNames);
