/*
 * Streams the pairs of a generator relation as CSV, JSON or N-Triples, each word decoded through
 * the vocabulary. One shared walker skips the null pair and hands each decoded pair to a
 * per-format callback. CSV and JSON gather text in a buffer that goes out in blocks of 65536
 * bytes, while N-Triples hands each pair straight to a triple writer.
 */
#include "ResultFormats.h"

#include <string>

#include "CsvReader.h"
#include "Environment.h"
#include "Iter.h"
#include "RdfExport.h"

namespace {

// Calls visit(left, right) with the decoded words of every pair of the
// generator `result`, leaving out the null pair.
template <class Visit>
void ForEachPair(const BinaryRelation& result, Visit visit) {
  // A relation that is not a generator yields no pairs, so CSV writes only its header and JSON
  // only "[]".
  if (!result.IsGenerator()) return;
  const Vocab& vocab = *env.vocab;
  // The two strings are reused for every pair rather than built anew each time.
  std::string left, right;
  for (auto it = result.NewIter(); it->Valid(); it->Next()) {
    if (it->left.value == nullToken.value) continue;
    left.clear();
    right.clear();
    vocab.DecodeInto(it->left, left);
    vocab.DecodeInto(it->right, right);
    visit(left, right);
  }
}

// Writes `buffer` to `out` once it holds a block, or at once when `all`.
void Flush(std::string& buffer, std::ostream& out, bool all) {
  // A call that is not final keeps buffering until 65536 bytes have gathered; the final call
  // writes whatever remains, even an empty buffer.
  if (!all && buffer.size() < (1u << 16)) return;
  out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
  buffer.clear();
}

void AppendJsonString(const std::string& text, std::string& out) {
  static constexpr char hex[] = "0123456789abcdef";
  out += '"';
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20) {
      out += "\\u00";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      // A well-formed UTF-8 character goes as it is.
      std::size_t n = 1;
      // Counts the lead byte plus at most three following bytes of the form 10xxxxxx, so n ends
      // between 1 and 4.
      while (i + n < text.size() && n < 4 &&
             (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80)
        ++n;
      if (IsUtf8(std::string_view(text).substr(i, n)) && n > 1) {
        out.append(text, i, n);
        // Moves to the character's last byte; the loop's ++i then steps past it.
        i += n - 1;
      } else {
        out += "\\u00";
        out += hex[c >> 4];
        out += hex[c & 15];
      }
    }
  }
  out += '"';
}

}  // namespace

void WritePairsAsCsv(const BinaryRelation& result, std::ostream& out) {
  // The header comes first, so an empty result still gives one line.
  std::string buffer = "left,right\r\n";
  ForEachPair(result, [&](const std::string& left, const std::string& right) {
    AppendCsvField(left, buffer);
    buffer += ',';
    AppendCsvField(right, buffer);
    buffer += "\r\n";
    Flush(buffer, out, false);
  });
  Flush(buffer, out, true);
}

void WritePairsAsJson(const BinaryRelation& result, std::ostream& out) {
  std::string buffer = "[";
  bool first = true;
  ForEachPair(result, [&](const std::string& left, const std::string& right) {
    // The separator goes before each pair, which leaves no trailing comma; first stays true when
    // there were no pairs.
    buffer += first ? "\n  [" : ",\n  [";
    first = false;
    AppendJsonString(left, buffer);
    buffer += ", ";
    AppendJsonString(right, buffer);
    buffer += ']';
    Flush(buffer, out, false);
  });
  // With no pairs the output is exactly "[]\n"; otherwise the closing bracket gets its own line.
  buffer += first ? "]\n" : "\n]\n";
  Flush(buffer, out, true);
}

void WritePairsAsNTriples(const BinaryRelation& result, std::ostream& out, const TermWords& words) {
  // Only a concrete relation that is not inverted gives its own name as the predicate; any other
  // result uses the word result.
  const std::string relation = result.Kind() == kindConcrete && !result.inverted
                                   ? std::string(env.vocab->Decode(result.name))
                                   : std::string("result");
  RdfTripleWriter writer(out, RdfSyntax::NTriples, words);
  ForEachPair(result, [&](const std::string& left, const std::string& right) {
    writer.Write(left, relation, right);
  });
}
