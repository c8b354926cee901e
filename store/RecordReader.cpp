#include "RecordReader.h"

#include <cctype>
#include <limits>

namespace {

using Traits = std::istream::traits_type;

bool IsDigit(int c) { return c != Traits::eof() && std::isdigit(c) != 0; }

bool IsSpace(int c) { return c != Traits::eof() && std::isspace(c) != 0; }

// Reads one number at the buffer's position; false when there is none, it
// exceeds 32 bits or it runs into a character other than white space.
bool ReadNumber(std::streambuf& buf, std::uint32_t& value, bool& started) {
  int c = buf.sgetc();
  while (IsSpace(c)) c = buf.snextc();
  started = IsDigit(c);
  if (!started) return false;
  std::uint64_t v = 0;
  while (IsDigit(c)) {
    v = v * 10 + static_cast<std::uint64_t>(c - '0');
    if (v > std::numeric_limits<std::uint32_t>::max()) return false;
    c = buf.snextc();
  }
  if (c != Traits::eof() && !IsSpace(c)) return false;
  value = static_cast<std::uint32_t>(v);
  return true;
}

}  // namespace

RecordRead ReadRecord(std::istream& is, std::uint32_t* values, int n) {
  std::streambuf* buf = is.rdbuf();
  RecordRead result = RecordRead::kComplete;
  if (buf == nullptr || !is.good()) {
    result = RecordRead::kAbsent;
  } else {
    for (int i = 0; i < n; ++i) {
      bool started = false;
      if (!ReadNumber(*buf, values[i], started)) {
        result = i == 0 && !started ? RecordRead::kAbsent : RecordRead::kBroken;
        break;
      }
    }
  }
  if (result != RecordRead::kComplete) is.setstate(std::ios::failbit);
  return result;
}
