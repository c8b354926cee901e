// Shared helpers of the expression, macro, settings and maintenance tests:
// a fixture that starts each test from an empty store with the built-ins
// registered, the log captured and a private temporary folder, and helpers
// to store and read relations by their words.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "AbstractRegistry.h"
#include "Concrete.h"
#include "Environment.h"
#include "Iter.h"
#include "Log.h"
#include "Prompter.h"
#include "ScriptedPrompter.h"

using WordPair = std::pair<std::string, std::string>;
using WordPairs = std::vector<WordPair>;

inline token W(const char* text) { return env.vocab->Encode(text); }
inline std::string Text(const token& t) { return std::string(env.vocab->Decode(t)); }

// The pairs `relation`'s iterator yields, decoded, in iteration order.
inline WordPairs PairsOf(const BinaryRelation& relation) {
  WordPairs out;
  for (auto it = relation.NewIter(); it->Valid(); it->Next()) {
    out.emplace_back(Text(it->left), Text(it->right));
  }
  return out;
}

// The pairs stored under `name`, in stored order.
inline WordPairs Stored(const char* name) { return PairsOf(Concrete(name)); }

// Appends the tuples (rel, left, right) to the ternary base in order.
inline void Store(const char* rel, const WordPairs& pairs) {
  for (const auto& p : pairs) {
    env.ternary->Append(tuple{W(rel), W(p.first.c_str()), W(p.second.c_str())});
  }
}

// The stream the log writes to during the tests; it outlives them.
inline std::ostringstream& TestLog() {
  static std::ostringstream log;
  return log;
}

class ExprTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RedirectLog(&TestLog());
    SetPrompter(&prompts);
    env.Empty();
    env.vocab->SetCapacity(250);
    env.ternary->SetCapacity(250);
    env.SetGrowth(false);
    RegisterAbstracts();
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : test) c = c == '/' ? '_' : c;
    dir = std::filesystem::temp_directory_path() /
          ("norek_expr_" + std::to_string(::getpid()) + "_" + test);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    TestLog().str("");
  }
  void TearDown() override {
    SetPrompter(nullptr);
    RedirectLog(nullptr);
    std::filesystem::remove_all(dir);
  }

  // Writes `content` byte for byte to `name` in the test's folder and
  // returns its path.
  std::string WriteFile(const std::string& name, const std::string& content) {
    std::string path = (dir / name).string();
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  std::string Log() const { return TestLog().str(); }

  ScriptedPrompter prompts;
  std::filesystem::path dir;
};

// An ExprTest for commands that may meet a FIFO: one opened without a
// writer never returns, so an alarm ends the test program instead of
// letting it hang.
class FifoGuardedExprTest : public ExprTest {
 protected:
  void SetUp() override {
    ExprTest::SetUp();
    ::alarm(60);
  }
  void TearDown() override {
    ::alarm(0);
    ExprTest::TearDown();
  }
};
