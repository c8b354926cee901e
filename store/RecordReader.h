// Reading the numbers of one element of a database file section.
#pragma once

#include <cstdint>
#include <istream>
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
// skipping any white space (CR included) before each. A number must be
// followed by white space. The input may end before an element only after
// an empty line (two line feeds in the white space skipped), the way every
// database file ends; anywhere else its end is a truncation. Consumes the
// digits it looked at and nothing after a number; sets failbit on `is`
// unless the element is complete, and never sets eofbit for a complete
// element.
RecordRead ReadRecord(std::istream& is, std::uint32_t* values, int n);

// The words that tell why reading a section stopped: "Database file unsound
// at <section> <element> <unsoundAt>" or "Database file truncated at ...";
// empty when neither position is set (both -1).
std::string SectionFault(const char* section, const char* element, int unsoundAt, int truncatedAt);
