// Reading the numbers of one element of a database file section.
#pragma once

#include <cstdint>
#include <istream>

// How the attempt to read one element ended.
enum class RecordRead {
  kComplete,  // all numbers were read
  kAbsent,    // no number where the element should start: the section ends
  kBroken,    // the element started but is cut short or holds a bad number
};

// Reads `n` unsigned decimal numbers of at most 32 bits into `values`,
// skipping any white space (CR included) before each. A number must be
// followed by white space or the end of the input. Consumes the digits it
// looked at and nothing after a number; sets failbit on `is` unless the
// element is complete, and never sets eofbit for a complete element, so an
// element ending exactly at the end of the input counts.
RecordRead ReadRecord(std::istream& is, std::uint32_t* values, int n);
