// CSV as RFC 4180 writes it: records, quoting, faults with their places,
// and triples in and out.
#include <gtest/gtest.h>

#include <sstream>

#include "CsvReader.h"
#include "CsvTriples.h"
#include "ExchangeFixture.h"

namespace {

// The records of `text` as "a|b|c" lines, or the error as "line:column".
std::string Records(const std::string& text, std::size_t fields = 0) {
  std::istringstream in(text);
  CsvReader reader("t.csv", fields);
  std::string out;
  const bool read = reader.Read(in, [&](std::vector<std::string>& f, long) {
    for (std::size_t i = 0; i < f.size(); ++i) out += (i ? "|" : "") + f[i];
    out += "\n";
    return true;
  });
  if (!read) return std::to_string(reader.error.line) + ":" + std::to_string(reader.error.column);
  return out;
}

}  // namespace

TEST(Csv, ReadsTheRecordsOfRfc4180) {
  struct Case {
    const char* text;
    const char* records;
  };
  for (const Case& c : {
           Case{"aaa,bbb,ccc\r\nzzz,yyy,xxx\r\n", "aaa|bbb|ccc\nzzz|yyy|xxx\n"},  // 2.1
           Case{"aaa,bbb,ccc\r\nzzz,yyy,xxx", "aaa|bbb|ccc\nzzz|yyy|xxx\n"},      // 2.2
           Case{"\"aaa\",\"bbb\",\"ccc\"\r\n", "aaa|bbb|ccc\n"},                  // 2.5
           Case{"\"aaa\",\"b\r\nbb\",\"ccc\"\r\n", "aaa|b\r\nbb|ccc\n"},          // 2.6
           Case{"\"aaa\",\"b\"\"bb\",\"ccc\"\n", "aaa|b\"bb|ccc\n"},              // 2.7
           Case{"a,\"x,y\",c\n", "a|x,y|c\n"},
           Case{" a , b ,c\n", " a | b |c\n"},        // blanks belong to the field
           Case{"a,,\n\n\nb,c,d\n", "a||\nb|c|d\n"},  // empty lines are passed over
           Case{"\"\",\"\",\"\"\n", "||\n"},
       })
    EXPECT_EQ(Records(c.text, 3), c.records) << c.text;
}

TEST(Csv, FaultsAreFoundWhereTheyStand) {
  struct Case {
    const char* text;
    const char* where;
  };
  for (const Case& c : {
           Case{"a,b,c\na,b\"x,c\n", "2:4"},        // a quote inside an unquoted field
           Case{"a,\"b\"x,c\n", "1:6"},             // text after a closing quote
           Case{"a,b,c\nd,\"e\nf,g\n", "3:4"},      // a quote left open to the end
           Case{"a,b,c\nd,e\n", "2:4"},             // too few fields: at the row's end
           Case{"a,b,c\nd,e,f,g\n", "2:7"},         // too many: where the fourth begins
           Case{"a,b,c\nd,\"e\nf\",g,h\n", "2:1"},  // too many on a row of two lines
       }) {
    const std::string text = c.text;
    EXPECT_EQ(Records(text, 3), c.where) << text;
  }
  // A NUL byte, which a C string cannot hold.
  EXPECT_EQ(Records(std::string("a,b\0c,d\n", 8), 3), "1:4");
}

TEST(Csv, FieldsAreQuotedOnlyWhereNeeded) {
  struct Case {
    std::string field, written;
  };
  for (const Case& c : {Case{"tom", "tom"}, Case{"", ""}, Case{"a,b", "\"a,b\""},
                        Case{"say \"hi\"", "\"say \"\"hi\"\"\""}, Case{"a\nb", "\"a\nb\""},
                        Case{"a\rb", "\"a\rb\""}, Case{" lead", "\" lead\""},
                        Case{"trail ", "\"trail \""}, Case{"in side", "in side"}}) {
    std::string out;
    AppendCsvField(c.field, out);
    EXPECT_EQ(out, c.written) << c.field;
    EXPECT_EQ(Records(out + ",x\n"), c.field + "|x\n") << c.field;
  }
}

TEST_F(ExchangeTest, CsvTriplesSkipTheirHeaderAndAreAllOrNothing) {
  std::istringstream good("relation,left,right\r\nparent,tom,bob\r\nrelation,left,right\r\n");
  const CsvImportResult r = ImportCsvTriples(good, "good.csv");
  ASSERT_EQ(r.status, CsvImportResult::Status::Ok);
  EXPECT_EQ(r.triples, 2) << "the header only where it is the first row";
  const std::string before = Dump();
  std::istringstream bad("parent,ann,pat\nparent,\"sue\n");
  const CsvImportResult refused = ImportCsvTriples(bad, "bad.csv");
  EXPECT_EQ(refused.status, CsvImportResult::Status::Unsound);
  EXPECT_EQ(refused.error.Message(),
            "Syntax error in 'bad.csv' at line 2, column 12: the end of the file inside a quoted "
            "field (its row begins at line 2).");
  EXPECT_EQ(Dump(), before);
}
