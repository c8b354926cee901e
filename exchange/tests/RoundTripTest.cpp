// Databases go out as N-Triples, Turtle and CSV and come back word for
// word: the sample database and one of awkward words.
#include <gtest/gtest.h>

#include <sstream>

#include "CsvTriples.h"
#include "DBError.h"
#include "ExchangeFixture.h"
#include "RdfExport.h"
#include "RdfImport.h"

namespace {

// Every kind of word a database may hold that the formats must carry.
void StoreAwkwardWords() {
  // The words cover spellings that look like IRIs, blank nodes and literals, percent escapes,
  // separators, control characters, non-ASCII text, raw high bytes, very long words, leading and
  // trailing spaces and the empty word.
  const std::vector<std::string> words = {"big cat",
                                          "say \"hi\"",
                                          "<",
                                          "\"",
                                          "_:",
                                          "_:b1",
                                          "\"quoted\"",
                                          "\"chat\"@fr",
                                          "<http://e/y>",
                                          "<http://norek.invalid/tom>",
                                          "http://norek.invalid/tom",
                                          "%41",
                                          "a,b;c",
                                          "tab\there",
                                          "line\nbreak",
                                          "cr\rhere",
                                          "Zürich",
                                          "日本語",
                                          "\xff\xfe",
                                          std::string(200, 'x'),
                                          std::string(199, 'y') + "\"",
                                          " lead",
                                          "trail ",
                                          "",
                                          "tom"};
  Vocab& vocab = *env.vocab;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    // There are 25 words and 7 shares no factor with 25, so i*7+3 visits each index once. For
    // example, i=0 pairs with word 3, the lone quote, and i=3 with word 24, "tom".
    const std::string& v = words[(i * 7 + 3) % words.size()];
    // Each word appears as a subject and an object with its partner as the predicate, and then as
    // a predicate under "rel", so every word is tested in all three positions.
    env.ternary->Append(
        tuple{vocab.Encode(w.c_str()), vocab.Encode(v.c_str()), vocab.Encode(w.c_str())});
    env.ternary->Append(
        tuple{vocab.Encode("rel"), vocab.Encode(w.c_str()), vocab.Encode(v.c_str())});
  }
}

void StoreSample() {
  std::istringstream sample(ReadFile(NOREK_SAMPLE_TEXT));
  env.ImportLiteral(sample);
}

}  // namespace

// Two fills times three formats give six round trips. Each one starts from an empty store and
// compares the dump from before the export with the dump after the import.
TEST_F(ExchangeTest, DatabasesComeBackWordForWord) {
  for (void (*fill)() : {StoreSample, StoreAwkwardWords}) {
    for (const char* format : {"nt", "ttl", "csv"}) {
      env.Empty();
      fill();
      const std::string before = Dump();
      std::ostringstream out;
      // The same `TermWords` is used for export and import, so words are mapped to terms and back
      // in the same way.
      const TermWords words;
      if (std::string(format) == "csv")
        ExportCsv(*env.ternary, out);
      else
        ExportRdf(*env.ternary, out, format[0] == 'n' ? RdfSyntax::NTriples : RdfSyntax::Turtle,
                  words);
      env.Empty();
      if (std::string(format) == "csv") {
        std::istringstream in(out.str());
        ASSERT_EQ(ImportCsvTriples(in, "x.csv").status, CsvImportResult::Status::Ok);
      } else {
        const RdfImportResult r =
            ImportRdfText(out.str(), "http://e/x",
                          format[0] == 'n' ? RdfSyntax::NTriples : RdfSyntax::Turtle, words);
        ASSERT_EQ(r.status, RdfImportResult::Status::Ok) << r.error.Message() << out.str();
      }
      // On a mismatch, the format and the exported text are printed to show which spelling did not
      // survive.
      EXPECT_EQ(Dump(), before) << format << "\n" << out.str();
    }
  }
}

TEST_F(ExchangeTest, AFullStoreKeepsWhatWasAdded) {
  // Growth is turned off and the capacity is set to 2, so the third statement cannot be stored.
  env.SetGrowth(false);
  env.ternary->SetCapacity(2);
  const std::string text =
      "<http://e/a> <http://e/p> <http://e/b> .\n<http://e/a> <http://e/p> <http://e/c> .\n"
      "<http://e/a> <http://e/p> <http://e/d> .\n";
  EXPECT_THROW(ImportRdfText(text, "x.nt", RdfSyntax::NTriples, TermWords()), DBError);
  // The count stays at the capacity: the failed import leaves the two statements that fit.
  EXPECT_EQ(env.ternary->count, 2);
}
