#include "RecordReader.h"

#include <limits>
#include <streambuf>
#include <typeinfo>
#include <vector>

// The block of bytes a BlockInput took from its source. Its get area is the
// part of the block not read yet; ReadRecord scans it in place and moves
// its start on past what it read.
class BlockInput::Buffer : public std::streambuf {
 public:
  Buffer(std::streambuf* source, std::size_t blockSize)
      : source_(source), block_(blockSize == 0 ? 1 : blockSize) {
    setg(block_.data(), block_.data(), block_.data());
  }

  // The unread bytes of the block.
  const char* Next() const { return gptr(); }
  const char* End() const { return egptr(); }
  // Marks the bytes before `to`, inside the unread part, as read.
  void ReadUpTo(const char* to) { gbump(static_cast<int>(to - gptr())); }
  std::streamsize Unread() const { return egptr() - gptr(); }

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    const std::streamsize got =
        source_ == nullptr
            ? 0
            : source_->sgetn(block_.data(), static_cast<std::streamsize>(block_.size()));
    setg(block_.data(), block_.data(), block_.data() + (got > 0 ? got : 0));
    return got > 0 ? traits_type::to_int_type(*gptr()) : traits_type::eof();
  }

 private:
  std::streambuf* source_;
  std::vector<char> block_;
};

namespace {

using Traits = std::istream::traits_type;

// White space of a database file: the bytes the C locale's isspace accepts.
bool IsSpaceByte(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigitByte(char c) { return c >= '0' && c <= '9'; }

bool IsDigit(int c) { return c != Traits::eof() && IsDigitByte(static_cast<char>(c)); }
bool IsSpace(int c) { return c != Traits::eof() && IsSpaceByte(static_cast<char>(c)); }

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

// Reads one element a character at a time.
RecordRead ReadByCharacter(std::streambuf& buf, std::uint32_t* values, int n) {
  RecordRead result = RecordRead::kComplete;
  for (int i = 0; i < n && result == RecordRead::kComplete; ++i) {
    int lineFeeds = 0;
    result = ReadNumber(buf, values[i], lineFeeds);
    if (i == 0 && result == RecordRead::kTruncated && lineFeeds >= 2 &&
        buf.sgetc() == Traits::eof()) {
      result = RecordRead::kAbsent;  // the file ends as it should
    } else if (i > 0 && result == RecordRead::kAbsent) {
      result = RecordRead::kBroken;  // text where a number belongs
    }
  }
  return result;
}

// Scans one element in the bytes from `at` to `end` as ReadByCharacter
// reads it. False, with `at` unchanged, when the element cannot be told
// from these bytes alone (it reaches `end`, where the input may end or go
// on); else sets `result` and moves `at` where ReadByCharacter would stop.
bool ScanElement(const char*& at, const char* end, std::uint32_t* values, int n,
                 RecordRead& result) {
  const char* p = at;
  for (int i = 0; i < n; ++i) {
    while (p != end && IsSpaceByte(*p)) ++p;
    if (p == end) return false;
    if (!IsDigitByte(*p)) {
      result = i == 0 ? RecordRead::kAbsent : RecordRead::kBroken;
      at = p;
      return true;
    }
    // Ten digits fit in 64 bits, and nine stay within 32: only the tenth
    // digit of a number may take its value out of range.
    std::uint64_t v = 0;
    const char* tenDigits = end - p > 10 ? p + 10 : end;
    for (; p != tenDigits && IsDigitByte(*p); ++p)
      v = v * 10 + static_cast<std::uint64_t>(*p - '0');
    if (v > std::numeric_limits<std::uint32_t>::max()) {
      result = RecordRead::kBroken;
      at = p - 1;
      return true;
    }
    for (; p != end && IsDigitByte(*p); ++p) {
      v = v * 10 + static_cast<std::uint64_t>(*p - '0');
      if (v > std::numeric_limits<std::uint32_t>::max()) {
        result = RecordRead::kBroken;
        at = p;
        return true;
      }
    }
    if (p == end) return false;
    if (!IsSpaceByte(*p)) {
      result = RecordRead::kBroken;
      at = p;
      return true;
    }
    values[i] = static_cast<std::uint32_t>(v);
  }
  result = RecordRead::kComplete;
  at = p;
  return true;
}

}  // namespace

RecordRead ReadRecord(std::istream& is, std::uint32_t* values, int n) {
  std::streambuf* buf = is.rdbuf();
  RecordRead result = RecordRead::kComplete;
  if (buf == nullptr || !is.good()) {
    result = RecordRead::kAbsent;
  } else if (typeid(*buf) == typeid(BlockInput::Buffer)) {
    auto& block = static_cast<BlockInput::Buffer&>(*buf);
    const char* at = block.Next();
    if (ScanElement(at, block.End(), values, n, result)) {
      block.ReadUpTo(at);
    } else {
      result = ReadByCharacter(block, values, n);  // the element crosses the block's end
    }
  } else {
    result = ReadByCharacter(*buf, values, n);
  }
  if (result != RecordRead::kComplete) is.setstate(std::ios::failbit);
  return result;
}

BlockInput::BlockInput(std::istream& source, std::size_t blockSize)
    : source_(source),
      buffer_(std::make_unique<Buffer>(source.rdbuf(), blockSize)),
      stream_(buffer_.get()) {
  if (!source.good()) stream_.setstate(source.rdstate() | std::ios::failbit);
}

BlockInput::~BlockInput() {
  std::streambuf* source = source_.rdbuf();
  const std::streamsize unread = buffer_->Unread();
  if (source != nullptr && unread > 0) {
    source->pubseekoff(-static_cast<std::streamoff>(unread), std::ios::cur, std::ios::in);
  }
  try {
    source_.setstate(stream_.rdstate());
  } catch (const std::ios_base::failure&) {
    // The source asked for exceptions; its state is set all the same.
  }
}

std::string SectionFault(const char* section, const char* element, int unsoundAt, int truncatedAt) {
  if (unsoundAt < 0 && truncatedAt < 0) return std::string();
  const bool unsound = unsoundAt >= 0;
  return std::string("Database file ") + (unsound ? "unsound" : "truncated") + " at " + section +
         " " + element + " " + std::to_string(unsound ? unsoundAt : truncatedAt);
}
