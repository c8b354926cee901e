/*
 * Implements the reader's two ways of reading. ReadWhole sizes the file by seeking to its end,
 * allocates length + 1 bytes and reads everything at once, so that NextLine can split the
 * NUL-terminated buffer in place. ReadLine instead takes one line at a time from the stream into
 * lineBuf.
 */
#include "LineReader.h"

#include <limits>

#include "Log.h"

LineReader::LineReader(const String& name)
    : std::ifstream(static_cast<const char*>(name), std::ios::in | std::ios::binary), name_(name) {
  logStream() << (good() ? "Input file opened '" : "Input file could not open '") << name << "'\n";
}

LineReader::~LineReader() = default;

void LineReader::AllocateForFile() {
  std::streamoff size = -1;
  if (good()) {
    seekg(0, std::ios::end);
    size = good() ? static_cast<std::streamoff>(tellg()) : -1;
  }
  // The buffer holds the size plus a NUL and is measured in int.
  if (size < 0 || size >= std::numeric_limits<int>::max()) {
    setstate(std::ios::failbit);
    length = -1;
    return;
  }
  length = static_cast<int>(size);
  buffer.reset(new char[static_cast<std::size_t>(length) + 1]);  // filled by ReadWhole
  seekg(0, std::ios::beg);
  cur = buffer.get();
}

void LineReader::ReadWhole() {
  AllocateForFile();
  if (!buffer) return;
  read(buffer.get(), length);
  // The read may stop early, so the NUL goes after the bytes actually read.
  length = static_cast<int>(gcount());
  buffer[length] = '\0';
  logStream() << " ..." << length << " bytes\n";
  if (bad())
    logStream() << " ...read-file irrecoverable error\n";
  else if (fail())
    logStream() << " ...read-file error encountered\n";
  else
    logStream() << " ...end-of-file encountered\n";
}

char* LineReader::ReadLine() {
  getline(lineBuf, lineSize);
  if (!good()) return nullptr;
  length = static_cast<int>(gcount());
  // gcount counts the LF that getline consumed, so "ab\n" gives 3 and the blank replaces the LF,
  // giving "ab ". A length of lineSize would write past lineBuf, so that case keeps getline's NUL.
  if (length > 0 && length < lineSize) {
    lineBuf[length - 1] = ' ';
    lineBuf[length] = '\0';
  }
  return lineBuf;
}

char* LineReader::NextLine() {
  if (!cur) return nullptr;
  char* p = cur;
  while (*p != '\n' && *p != '\0') ++p;
  if (*p == '\0') {
    // cur stays on the NUL, so every later call returns null as well.
    cur = p;
    return nullptr;
  }
  *p = '\0';
  char* line = cur;
  cur = p + 1;
  return line;
}

void LineReader::Cipher() {
  if (!buffer) return;
  for (unsigned char* p = reinterpret_cast<unsigned char*>(buffer.get()); *p; ++p)
    *p = static_cast<unsigned char>(256 - *p);
}
