#include "String.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Answer of operator[] for an index outside the text; never written.
const char kOutside = '0';

// Longest text the length-prefixed form carries.
constexpr int kMaxStreamLength = 999;

// A new buffer holding the `n` characters at `s` and a NUL.
char* NewBuffer(const char* s, std::size_t n) {
  char* buf = new char[n + 1];
  std::memcpy(buf, s, n);
  buf[n] = '\0';
  return buf;
}

// A null text counts as the empty text.
const char* OrEmpty(const char* s) { return s != nullptr ? s : ""; }

char* NewBuffer(const char* s) { return NewBuffer(OrEmpty(s), std::strlen(OrEmpty(s))); }

// The characters that end a folder or drive part of a path.
bool IsPathSeparator(char c) { return c == ':' || c == '\\' || c == '/'; }

}  // namespace

String::String() : buf_(new char[1]{'\0'}) {}

String::String(const char* s) : buf_(NewBuffer(s)) {}

String::String(const char* s, int n) {
  if (n < 0) n = 0;
  s = OrEmpty(s);
  buf_ = new char[n + 1];
  bool ended = false;
  for (int i = 0; i < n; ++i) {
    if (!ended && s[i] == '\0') ended = true;
    buf_[i] = ended ? ' ' : s[i];
  }
  buf_[n] = '\0';
}

String::String(const String& s) : buf_(NewBuffer(s.buf_)) {}

String::String(const char* a, const char* b) {
  a = OrEmpty(a);
  b = OrEmpty(b);
  std::size_t la = std::strlen(a);
  std::size_t lb = std::strlen(b);
  buf_ = new char[la + lb + 1];
  std::memcpy(buf_, a, la);
  std::memcpy(buf_ + la, b, lb + 1);
}

String::String(int n, char c) {
  int len = c == '\0' || n < 0 ? 0 : n;
  buf_ = new char[len + 1];
  std::memset(buf_, c, len);
  buf_[len] = '\0';
}

String::String(int i) {
  char text[16];
  std::snprintf(text, sizeof text, "%i", i);
  buf_ = NewBuffer(text);
}

String::String(double d) {
  int len = std::snprintf(nullptr, 0, "%.3f", d);
  buf_ = new char[len + 1];
  std::snprintf(buf_, len + 1, "%.3f", d);
}

String::~String() { delete[] buf_; }

String& String::operator=(const char* s) {
  if (s != buf_) {
    char* fresh = NewBuffer(s);
    delete[] buf_;
    buf_ = fresh;
  }
  return *this;
}

String& String::operator=(const String& s) { return *this = s.buf_; }

int String::Length() const { return static_cast<int>(std::strlen(buf_)); }

int String::ToInt() const {
  // strtoll takes the text as atoi does and holds a value beyond its range
  // at the bound; the int range bounds it once more.
  const long long v = std::strtoll(buf_, nullptr, 10);
  return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

double String::ToDouble() const { return std::atof(buf_); }

bool String::IsBlank() const {
  for (const char* p = buf_; *p != '\0'; ++p) {
    if (*p != ' ') return false;
  }
  return true;
}

const char& String::operator[](int i) const { return i >= 0 && i < Length() ? buf_[i] : kOutside; }

String String::SplitExt(bool tail) const {
  // Only a dot in the file-name part starts an extension: "v1.0/data" has
  // none.
  const char* dot = nullptr;
  for (const char* p = buf_; *p != '\0'; ++p) {
    if (*p == '.') dot = p;
    if (IsPathSeparator(*p)) dot = nullptr;
  }
  if (dot == nullptr) return tail ? String() : *this;
  return tail ? String(dot + 1) : String(buf_, static_cast<int>(dot - buf_));
}

String String::SplitPath(bool head) const {
  const char* sep = nullptr;
  for (const char* p = buf_; *p != '\0'; ++p) {
    if (IsPathSeparator(*p)) sep = p;
  }
  if (sep == nullptr) return head ? String() : *this;
  return head ? String(buf_, static_cast<int>(sep + 1 - buf_)) : String(sep + 1);
}

String String::Replace(const char* text, char c) const {
  const char* at = std::strchr(buf_, c);
  if (c == '\0' || at == nullptr) return *this;
  return String(buf_, static_cast<int>(at - buf_)) + text + (at + 1);
}

std::ostream& String::Write(std::ostream& os) const { return os << Length() << ':' << buf_; }

bool operator==(const String& a, const char* b) {
  const char* text = a;
  return text == b || std::strcmp(text, OrEmpty(b)) == 0;
}

bool operator!=(const String& a, const char* b) { return !(a == b); }

String operator+(const String& a, const char* b) { return String(a, b); }

String operator+(const char* a, const String& b) { return String(a, b); }

String operator+(const String& a, const String& b) { return String(a, b); }

String operator+=(String& a, const char* b) {
  a = a + b;
  return a;
}

std::ostream& operator<<(std::ostream& os, const String& s) {
  return os << static_cast<const char*>(s);
}

String ReadString(std::istream& is) {
  // A failed read leaves the stream failed, so nothing further is consumed
  // and the caller can see it.
  int length = 0;
  if (!(is >> length)) length = 0;
  char separator = '\0';
  is >> separator;
  if (length < 0 || length > kMaxStreamLength) return String();
  char text[kMaxStreamLength + 1];
  is.read(text, length);
  text[is.gcount()] = '\0';
  return String(text);
}

void FieldScanner::Next() {
  if (start != nullptr && *end != '\0' && *end == sep) ++end;
  start = end;
  while (*end != '\0' && *end != sep) ++end;
}

String FieldScanner::Field() const { return String(start, static_cast<int>(end - start)); }
