#include "RecordReader.h"

#include <cctype>
#include <limits>

namespace {

using Traits = std::istream::traits_type;

bool IsDigit(int c) { return c != Traits::eof() && std::isdigit(c) != 0; }

bool IsSpace(int c) { return c != Traits::eof() && std::isspace(c) != 0; }

// Reads one number at the buffer's position into `value`; counts the line
// feeds in the white space before it into `lineFeeds`.
RecordRead ReadNumber(std::streambuf& buf, std::uint32_t& value, int& lineFeeds) {
  int c = buf.sgetc();
  for (; IsSpace(c); c = buf.snextc()) lineFeeds += c == '\n' ? 1 : 0;
  if (c == Traits::eof()) return RecordRead::kTruncated;
  if (!IsDigit(c)) return RecordRead::kAbsent;
  std::uint64_t v = 0;
  while (IsDigit(c)) {
    v = v * 10 + static_cast<std::uint64_t>(c - '0');
    if (v > std::numeric_limits<std::uint32_t>::max()) return RecordRead::kBroken;
    c = buf.snextc();
  }
  if (c == Traits::eof()) return RecordRead::kTruncated;
  if (!IsSpace(c)) return RecordRead::kBroken;
  value = static_cast<std::uint32_t>(v);
  return RecordRead::kComplete;
}

}  // namespace

RecordRead ReadRecord(std::istream& is, std::uint32_t* values, int n) {
  std::streambuf* buf = is.rdbuf();
  RecordRead result = RecordRead::kComplete;
  if (buf == nullptr || !is.good()) {
    result = RecordRead::kAbsent;
  } else {
    for (int i = 0; i < n && result == RecordRead::kComplete; ++i) {
      int lineFeeds = 0;
      result = ReadNumber(*buf, values[i], lineFeeds);
      if (i == 0 && result == RecordRead::kTruncated && lineFeeds >= 2 &&
          buf->sgetc() == Traits::eof()) {
        result = RecordRead::kAbsent;  // the file ends as it should
      } else if (i > 0 && result == RecordRead::kAbsent) {
        result = RecordRead::kBroken;  // text where a number belongs
      }
    }
  }
  if (result != RecordRead::kComplete) is.setstate(std::ios::failbit);
  return result;
}

std::string SectionFault(const char* section, const char* element, int unsoundAt, int truncatedAt) {
  if (unsoundAt < 0 && truncatedAt < 0) return std::string();
  const bool unsound = unsoundAt >= 0;
  return std::string("Database file ") + (unsound ? "unsound" : "truncated") + " at " + section +
         " " + element + " " + std::to_string(unsound ? unsoundAt : truncatedAt);
}
