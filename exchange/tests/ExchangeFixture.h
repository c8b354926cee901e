// Fixture of the exchange tests: a fresh, growing global store with its
// log captured (StoreTest), and the helpers that compare stores and graphs.
#pragma once

#include <serd/serd.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Environment.h"
#include "StoreFixture.h"

class ExchangeTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    env.SetGrowth(true);
  }
  void TearDown() override {
    env.SetGrowth(false);
    env.Empty();
    StoreTest::TearDown();
  }

  // The store's listing, which names every word and tuple in order.
  static std::string Dump() {
    std::ostringstream out;
    env.Dump(out);
    return out.str();
  }
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The statements of an N-Triples document as serd writes each of them in
// canonical N-Triples, one string per statement: two documents hold the
// same graph when these sets are equal (blank node labels being kept).
// A NUL byte, which N-Triples allows in a literal and serd reads as the end,
// is read as the escape that means the same.
inline std::vector<std::string> CanonicalStatements(std::string ntriples) {
  for (std::size_t at; (at = ntriples.find('\0')) != std::string::npos;)
    ntriples.replace(at, 1, "\\u0000");
  struct Collect {
    std::vector<std::string> lines;
    static std::size_t Sink(const void* buf, std::size_t len, void* stream) {
      static_cast<std::string*>(stream)->append(static_cast<const char*>(buf), len);
      return len;
    }
    static SerdStatus Statement(void* handle, SerdStatementFlags, const SerdNode*,
                                const SerdNode* s, const SerdNode* p, const SerdNode* o,
                                const SerdNode* dt, const SerdNode* lang) {
      std::string text;
      SerdEnv* env = serd_env_new(nullptr);
      SerdWriter* w = serd_writer_new(SERD_NTRIPLES, SerdStyle(0), env, nullptr, Sink, &text);
      serd_writer_write_statement(w, 0, nullptr, s, p, o, dt, lang);
      serd_writer_finish(w);
      serd_writer_free(w);
      serd_env_free(env);
      static_cast<Collect*>(handle)->lines.push_back(text);
      return SERD_SUCCESS;
    }
  } collect;
  SerdReader* reader = serd_reader_new(SERD_NTRIPLES, &collect, nullptr, nullptr, nullptr,
                                       Collect::Statement, nullptr);
  serd_reader_set_strict(reader, true);
  serd_reader_read_string(reader, reinterpret_cast<const uint8_t*>(ntriples.c_str()));
  serd_reader_free(reader);
  return collect.lines;
}

inline std::set<std::string> CanonicalGraph(const std::string& ntriples) {
  const std::vector<std::string> lines = CanonicalStatements(ntriples);
  return {lines.begin(), lines.end()};
}
