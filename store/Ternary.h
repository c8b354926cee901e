// Ternary: the ternary base, every stored fact as a tuple of tokens.
//
// A tuple whose three tokens are 0 is an empty slot. Invariant: every token
// that is a reference names an entry of `vocab` in use, as long as only
// Encode results are stored (emptying the vocabulary empties the base too).
// The base does not own `vocab`.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <utility>
#include <vector>

#include "Array.h"
#include "Token.h"
#include "Vocab.h"

class Ternary : public tarr<tuple> {
 public:
  Ternary(int capacity, Vocab* vocab);

  const char* Name() const override { return "Ternary"; }
  // Reads `rel`, `left` and `right` as unsigned decimal numbers. Sets the
  // stream's failbit at the end of the section and also, recording the
  // position in unsoundAt, at a tuple that holds text, a number above 32
  // bits or a reference beyond the vocabulary, or, recording it in
  // truncatedAt, where the input ends inside the tuple or before the empty
  // line that closes the section.
  tuple* ReadElem(std::istream& is) override;
  // `rel`, `left`, `right` (unsigned decimal, blank separated), line end.
  void WriteElem(std::ostream& os, const tuple& t) override;
  // "'rel';  'left';  'right';" with the decoded words, line end.
  void PrintElem(std::ostream& os, const tuple& t) override;

  // Reads the ternary section, the last of a database file, which must end
  // with an empty line. True when it was found and read completely up to
  // that end; otherwise the tuples read before the fault stay and the
  // position is logged ("Database file unsound at Ternary tuple <i>" or
  // "Database file truncated at Ternary tuple <i>"). DBError Capacity propagates
  // when the array fills up.
  bool Import(std::istream& is);
  // Appends one tuple per line of `is`: up to three `sep`-separated words,
  // missing ones empty. Lines may end in LF or CR LF; the last line needs no
  // line end. False when a vocabulary or base `full` flag stops it, or a
  // line that holds a NUL character (recorded in nulLine; the lines before
  // it stay added, as before a full array); DBError propagates from Encode
  // and Append.
  bool ImportLiteral(std::istream& is, char sep);
  // One line per tuple: the decoded words separated by tabs.
  void ExportLiteral(std::ostream& os) const;

  // Replaces tuple `i` (< count) by `t`, noting the old tuple in `journal`
  // when there is one. Every change of a stored tuple other than an
  // append goes through here while a command may have to be undone.
  void Overwrite(int i, const tuple& t);

  // Raised by every change of the stored tuples other than an append
  // (Overwrite, a checkpoint's restore), so that between two raises the base
  // only grows and `count` tells its states apart.
  std::uint64_t edits = 0;

  Vocab* vocab;  // not owned
  // Where Overwrite notes (index, old tuple), in order; null: nowhere. Set
  // by StoreCheckpoint.
  std::vector<std::pair<int, tuple>>* journal = nullptr;

  // Index at which the last section read stopped at an unsound tuple, or -1.
  int unsoundAt = -1;
  // Index at which the last section read met the end of the input inside
  // an element or where the file must go on, or -1.
  int truncatedAt = -1;
  // Number (from 1) of the line holding a NUL character at which the last
  // ImportLiteral stopped, or 0.
  long nulLine = 0;

 private:
  tuple readElement_{};   // element handed out by ReadElem
  bool endSeen_ = false;  // the section being read ended where it may
};
