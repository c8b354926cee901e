/*
 * Moves triples between the store and three-column CSV. Import reads with CsvReader at three
 * fields a record, adds each row through a TripleAppender, and finishes the appender only after a
 * clean read. On a read or CSV failure, the StoreCheckpoint taken first puts the store back as it
 * was. Export decodes the three tokens of each tuple, quotes them with AppendCsvField, and writes
 * the text in blocks.
 */
#include "CsvTriples.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "CsvReader.h"
#include "Environment.h"
#include "RdfExport.h"
#include "StoreCheckpoint.h"
#include "TripleAppender.h"
#include "WorkMeter.h"

CsvImportResult ImportCsvTriples(std::istream& in, const std::string& name) {
  CsvImportResult result;
  StoreCheckpoint checkpoint;
  TripleAppender appender(env);
  CsvReader reader(name, 3);
  bool first = true;
  const bool read = reader.Read(in, [&](std::vector<std::string>& f, long) {
    // Only the first record can be the header, and only when all three fields match exactly.
    const bool header = first && f[0] == "relation" && f[1] == "left" && f[2] == "right";
    first = false;
    if (!header) appender.Add(f[0], f[1], f[2]);
    return true;
  });
  if (read && !in.bad()) appender.Finish();
  if (in.bad()) {
    checkpoint.Restore();
    result.status = CsvImportResult::Status::Unreadable;
    // A bad stream with errno at 0 is reported as EIO.
    result.reason = std::strerror(errno != 0 ? errno : EIO);
    return result;
  }
  if (!read) {
    checkpoint.Restore();
    result.status = CsvImportResult::Status::Unsound;
    result.error = reader.error;
    return result;
  }
  result.triples = appender.Added();
  return result;
}

CsvImportResult ImportCsvFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) {
    CsvImportResult result;
    result.status = CsvImportResult::Status::Unreadable;
    result.reason = std::strerror(errno);
    return result;
  }
  return ImportCsvTriples(in, path);
}

void ExportCsv(const Ternary& ternary, std::ostream& os) {
  constexpr std::size_t block = 1 << 16;
  const Vocab& vocab = *ternary.vocab;
  std::string out = std::string(kCsvTripleHeader) + "\r\n";
  std::string word;
  for (int i = 0; i < ternary.count; ++i) {
    if (i % kWarmBatch == 0) WarmBatch(ternary, i);
    workMeter::Tick();
    const tuple& t = ternary.items[i];
    const token words[3] = {t.rel, t.left, t.right};
    for (int k = 0; k < 3; ++k) {
      word.clear();
      vocab.DecodeInto(words[k], word);
      AppendCsvField(word, out);
      out += k < 2 ? "," : "\r\n";
    }
    // Text is written out once it reaches 65536 bytes, and whatever is left is written after the
    // loop.
    if (out.size() >= block) {
      os.write(out.data(), static_cast<std::streamsize>(out.size()));
      out.clear();
    }
  }
  os.write(out.data(), static_cast<std::streamsize>(out.size()));
}

FileWriteResult ExportCsvFile(const Ternary& ternary, const char* path) {
  return WriteFileSafely(path, [&](std::ostream& os) { ExportCsv(ternary, os); });
}
