/*
 * Maps a path's extension to an exchange format, comparing without regard to case. It also maps
 * each format back to its extension and to the name used in messages. A path whose extension is
 * none of ".nt", ".ttl" or ".csv" gets the literal text format, whose extension is ".txt" and
 * whose name is "Text".
 */
#include "ExchangeFormat.h"

#include <cctype>

namespace {

bool EndsWith(const std::string& path, const char* ext) {
  const std::string e = ext;
  if (path.size() <= e.size()) return false;
  // A bare ".nt" is a hidden file with no extension.
  const char before = path[path.size() - e.size() - 1];
  // Rejects "dir/.nt" the same way the length check rejects ".nt": both name a hidden file, not an
  // extension.
  if (before == '/') return false;
  for (std::size_t i = 0; i < e.size(); ++i) {
    const char c = path[path.size() - e.size() + i];
    // Only the path's byte is lowered, since the extensions passed in are lower case: "A.TTL"
    // matches ".ttl".
    if (std::tolower(static_cast<unsigned char>(c)) != e[i]) return false;
  }
  return true;
}

}  // namespace

ExchangeFormat FormatOfPath(const std::string& path) {
  if (EndsWith(path, ".nt")) return ExchangeFormat::NTriples;
  if (EndsWith(path, ".ttl")) return ExchangeFormat::Turtle;
  if (EndsWith(path, ".csv")) return ExchangeFormat::Csv;
  return ExchangeFormat::Literal;
}

const char* ExtensionOf(ExchangeFormat format) {
  switch (format) {
    case ExchangeFormat::NTriples:
      return ".nt";
    case ExchangeFormat::Turtle:
      return ".ttl";
    case ExchangeFormat::Csv:
      return ".csv";
    case ExchangeFormat::Literal:
      break;
  }
  return ".txt";
}

const char* NameOf(ExchangeFormat format) {
  switch (format) {
    case ExchangeFormat::NTriples:
      return "N-Triples";
    case ExchangeFormat::Turtle:
      return "Turtle";
    case ExchangeFormat::Csv:
      return "CSV";
    case ExchangeFormat::Literal:
      break;
  }
  return "Text";
}
