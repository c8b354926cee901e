/*
 * Reads CSV records through libcsv one line at a time, and writes single CSV fields. Read feeds
 * each line to csv_parse. OnField gathers the fields of a record, and OnRecordEnd has EndRecord
 * check them for NUL bytes and for the field count before handing them to the sink. Every fault
 * goes through Fail, which keeps only the first one. Once failed_ is set, the callbacks pass over
 * further input and the reading loop stops. An exception from the sink is held in failure_ and
 * thrown again once the parser is freed.
 */
#include "CsvReader.h"

#include <csv.h>

#include <cstring>
#include <memory>

namespace {

// Blanks belong to the field: nothing is trimmed.
int NoBlanks(unsigned char) { return 0; }

// The column where field `n` (from 0) of a record that begins at the start
// of `line` begins, counting separators outside quotes.
long ColumnOfField(const std::string& line, std::size_t n) {
  bool quoted = false;
  std::size_t field = 0;
  // A doubled quote flips quoted twice, leaving it as it was. For a,b,"c,d",e with n 3, the comma
  // inside the quotes is passed over, and the comma at index 9 gives column 11, where e begins.
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == ',' && !quoted && ++field == n) return static_cast<long>(i) + 2;
  }
  return 1;
}

}  // namespace

CsvReader::CsvReader(std::string name, std::size_t fields) : expected_(fields) {
  error.file = std::move(name);
}

void CsvReader::Fail(long line, long column, std::string what) {
  if (failed_) return;
  failed_ = true;
  error.line = line;
  error.column = column;
  error.what = std::move(what);
}

void CsvReader::OnField(void* text, std::size_t size, void* self) {
  auto& reader = *static_cast<CsvReader*>(self);
  if (reader.failed_) return;
  const char* begin = static_cast<const char*>(text);
  // A NUL is only noted here. EndRecord reports it once the record is whole, at its column in the
  // line being fed.
  if (begin != nullptr && std::memchr(begin, '\0', size) != nullptr) reader.nulInField_ = true;
  reader.fields_.emplace_back(begin != nullptr ? begin : "", size);
}

void CsvReader::OnRecordEnd(int, void* self) {
  auto& reader = *static_cast<CsvReader*>(self);
  // No exception may cross libcsv's C frames.
  try {
    if (!reader.failed_) reader.EndRecord();
  } catch (...) {
    reader.failure_ = std::current_exception();
    reader.failed_ = true;
  }
  // Fields are cleared even after a failure, so the next record starts empty.
  reader.fields_.clear();
}

void CsvReader::EndRecord() {
  if (nulInField_) {
    const std::size_t at = line_.find('\0');
    Fail(lineNumber_, at == std::string::npos ? 1 : static_cast<long>(at) + 1,
         "a NUL byte, which no word holds");
    return;
  }
  if (expected_ != 0 && fields_.size() < expected_) {
    std::string content = line_;
    while (!content.empty() && (content.back() == '\n' || content.back() == '\r'))
      content.pop_back();
    // With too few fields, the column is just past the line's content: a,b followed by CR LF, with
    // 3 fields expected, gives column 4.
    Fail(lineNumber_, static_cast<long>(content.size()) + 1,
         "expected " + std::to_string(expected_) + " fields, found " +
             std::to_string(fields_.size()));
    return;
  }
  if (expected_ != 0 && fields_.size() > expected_) {
    Fail(recordLine_, recordLine_ == lineNumber_ ? ColumnOfField(line_, expected_) : 1,
         "expected the end of the row after " + std::to_string(expected_) + " fields, found " +
             std::to_string(fields_.size()));
    return;
  }
  // A false from the sink fails without setting error, which leaves error.what empty.
  if (!(*sink_)(fields_, recordLine_)) failed_ = true;
}

bool CsvReader::Read(std::istream& in, const RecordSink& sink) {
  sink_ = &sink;
  csv_parser parser;
  if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_APPEND_NULL) != 0) {
    Fail(0, 0, "no memory to read CSV");
    return false;
  }
  std::unique_ptr<csv_parser, decltype(&csv_free)> owner(&parser, &csv_free);
  csv_set_space_func(&parser, NoBlanks);
  std::size_t lastLength = 0;  // of the last line read, without its line end
  while (!failed_ && std::getline(in, line_)) {
    ++lineNumber_;
    lastLength = line_.size() - (!line_.empty() && line_.back() == '\r' ? 1 : 0);
    // getline drops the LF, and putting it back lets libcsv end the record and keep line ends
    // inside quoted fields. A last line without a line end is ended by csv_fini.
    if (!in.eof()) line_ += '\n';
    // A record begins on this line unless one is still open from before.
    if (parser.pstate == 0) recordLine_ = lineNumber_;
    const std::size_t parsed =
        csv_parse(&parser, line_.data(), line_.size(), OnField, OnRecordEnd, this);
    // In strict mode libcsv stops short of the line's end at a misplaced quote, and the byte after
    // those it parsed is the column reported.
    if (parsed < line_.size() && !failed_) {
      Fail(lineNumber_, static_cast<long>(parsed) + 1,
           parser.quoted ? "expected a comma or the end of the row after a closing quote"
                         : "a quote inside a field that does not begin with one");
    }
  }
  if (!failed_ && csv_fini(&parser, OnField, OnRecordEnd, this) != 0) {
    Fail(lineNumber_, static_cast<long>(lastLength) + 1,
         "the end of the file inside a quoted field (its row begins at line " +
             std::to_string(recordLine_) + ")");
  }
  owner.reset();
  if (failure_) std::rethrow_exception(failure_);
  return !failed_;
}

void AppendCsvField(std::string_view field, std::string& out) {
  const bool quote = field.find_first_of(",\"\r\n") != std::string_view::npos ||
                     (!field.empty() && (field.front() == ' ' || field.back() == ' ' ||
                                         field.front() == '\t' || field.back() == '\t'));
  if (!quote) {
    out.append(field);
    return;
  }
  out += '"';
  for (const char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}
