// String: the one text type of the program and of the help library.
//
// Owns exactly one NUL-terminated buffer of 8-bit characters, allocated with
// new[] on the process heap, so a String made in one library may be freed in
// the other. Invariants: the buffer is never null (the empty string is one
// NUL byte); every String owns its own buffer (no sharing, copies copy); the
// length is not stored but counted up to the first NUL, so a String never
// holds a NUL character. Characters are plain bytes: no character set or case
// rules apply. Wherever a text is passed as a pointer, null counts as the
// empty text.
#pragma once

#include <istream>
#include <ostream>

#include "FoundationExport.h"

class NOREK_FOUNDATION_API String {
 public:
  String();
  String(const char* s);  // NOLINT: implicit on purpose, literals pass as Strings
  // Exactly `n` characters (none for a negative `n`): `s` up to its first
  // NUL or up to `n`, then blanks.
  String(const char* s, int n);
  String(const String& s);
  // Concatenation: the characters of `a`, then those of `b`.
  String(const char* a, const char* b);
  // `n` copies of `c`; with `c` equal to NUL the empty string.
  String(int n, char c);
  explicit String(int i);     // as printf "%i"
  explicit String(double d);  // as printf "%.3f"
  ~String();

  // Both leave the string unchanged when `s` is its own buffer.
  String& operator=(const char* s);
  String& operator=(const String& s);

  // The buffer itself, valid until this string is changed or destroyed.
  operator const char*() const { return buf_; }  // NOLINT: implicit on purpose

  int Length() const;
  // atoi rules, but a value beyond the int range is held at INT_MIN or
  // INT_MAX instead of wrapping around.
  int ToInt() const;
  double ToDouble() const;  // atof rules
  // True for the empty text and for a text of blanks only (a tab is no blank).
  bool IsBlank() const;
  // Character `i`; the digit '0' for an index outside 0..Length()-1.
  const char& operator[](int i) const;

  // Around the last '.' of the file-name part (after the last ':', '\' or
  // '/'): the part after it (`tail`), else the part before it. Without such
  // a dot: empty (`tail`), else the whole string.
  String SplitExt(bool tail) const;
  // Around the last ':', '\' or '/': the part up to and including it
  // (`head`), else the part after it. Without one: empty (`head`), else the
  // whole string.
  String SplitPath(bool head) const;
  // The first `c` replaced by `text`; the string unchanged without a `c`.
  String Replace(const char* text, char c) const;

  // Writes the length in decimal, ':' and the characters; nothing else.
  std::ostream& Write(std::ostream& os) const;

 private:
  char* buf_;
};

NOREK_FOUNDATION_API bool operator==(const String& a, const char* b);
NOREK_FOUNDATION_API bool operator!=(const String& a, const char* b);
NOREK_FOUNDATION_API String operator+(const String& a, const char* b);
NOREK_FOUNDATION_API String operator+(const char* a, const String& b);
NOREK_FOUNDATION_API String operator+(const String& a, const String& b);
// `a` becomes `a + b`; returns a copy of the new `a`.
NOREK_FOUNDATION_API String operator+=(String& a, const char* b);

// Writes the characters (not the length-prefixed form).
NOREK_FOUNDATION_API std::ostream& operator<<(std::ostream& os, const String& s);

// Reads the form written by String::Write: a decimal length, one separator
// character, then that many characters taken as they are, blanks included.
// A length that cannot be read gives the empty string and leaves the stream
// failed. A length outside 0..999 gives the empty string and consumes
// nothing after the separator. When the input ends early, the characters
// read up to there are returned (and the stream is failed).
NOREK_FOUNDATION_API String ReadString(std::istream& is);

// Cursor that cuts a text into fields at one separator character.
//
// Does not own or copy the text, which must outlive it. Set up with `start`
// null, `end` at the text and `sep`, then call Next() once to reach the first
// field. Consecutive separators give empty fields, a leading separator an
// empty first field; a separator at the very end gives no trailing field and
// an empty text gives no field at all.
struct NOREK_FOUNDATION_API FieldScanner {
  const char* start;  // first character of the current field, null before Next()
  const char* end;    // one past the field: a separator or the terminating NUL
  char sep;

  FieldScanner(const char* text, char separator) : start(nullptr), end(text), sep(separator) {}

  void Next();
  String Field() const;  // String(start, end - start)
  // True when Next() found no further field (`start` is at the terminating
  // NUL); false before the first Next().
  bool AtEnd() const { return start != nullptr && *start == '\0'; }
};
