// Reading the numbers of one element of a database file section.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <string>

// How the attempt to read one element ended.
enum class RecordRead {
  kComplete,   // all numbers were read, each followed by white space
  kAbsent,     // no number where the element should start: the section ends
  kBroken,     // the element started but holds a bad number or other text
  kTruncated,  // the input ends inside the element or right after its last
               // digit, so its last number may have been cut short
};

// Reads `n` unsigned decimal numbers of at most 32 bits into `values`,
// skipping any white space (space, tab, line feed, vertical tab, form feed,
// CR; the same bytes in every locale) before each. A number must be
// followed by white space. The input may end before an element only after
// an empty line (two line feeds in the white space skipped), the way every
// database file ends; anywhere else its end is a truncation. Consumes the
// digits it looked at and nothing after a number; sets failbit on `is`
// unless the element is complete, and never sets eofbit for a complete
// element. Reading from a BlockInput's stream scans its block with byte
// tests; any other stream is read a character at a time, with the same
// results.
RecordRead ReadRecord(std::istream& is, std::uint32_t* values, int n);

// A stream over the bytes of `source` that takes them a large block at a
// time, so that ReadRecord scans whole blocks instead of asking the stream
// for every character. It takes bytes from the source ahead of need: when
// it ends, the bytes taken but not read are given back by seeking the
// source back where the source can seek (a file, a string), and the state
// of its stream (end of input, failure) passes to the source. The source
// must outlive it and must not be read while it exists.
class BlockInput {
 public:
  static constexpr std::size_t kBlockSize = std::size_t{1} << 18;

  explicit BlockInput(std::istream& source, std::size_t blockSize = kBlockSize);
  ~BlockInput();
  BlockInput(const BlockInput&) = delete;
  BlockInput& operator=(const BlockInput&) = delete;

  std::istream& Stream() { return stream_; }

  class Buffer;

 private:
  std::istream& source_;
  std::unique_ptr<Buffer> buffer_;
  std::istream stream_;
};

// The words that tell why reading a section stopped: "Database file unsound
// at <section> <element> <unsoundAt>" or "Database file truncated at ...";
// empty when neither position is set (both -1).
std::string SectionFault(const char* section, const char* element, int unsoundAt, int truncatedAt);
