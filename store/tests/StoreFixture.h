// Test fixture that gives every test a fresh global store and captures the
// log: the environment is emptied, set back to capacities 250 and 250 with
// its search tree on and pairOrder 1, and the log goes to `log`.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Environment.h"
#include "Log.h"

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RedirectLog(&log);
    env.Empty();
    env.vocab->SetCapacity(250);
    env.ternary->SetCapacity(250);
    if (!env.vocab->tree) env.vocab->tree = std::make_unique<Tree<token2>>();
    env.pairOrder = 1;
    log.str("");
  }
  void TearDown() override { RedirectLog(nullptr); }

  // The log written so far; clears it.
  std::string TakeLog() {
    std::string text = log.str();
    log.str("");
    return text;
  }

  std::ostringstream log;
};

// The database the store would save, as text.
inline std::string Saved() {
  std::ostringstream os;
  env.Save(os);
  return os.str();
}

// Opens the database written as `text` into the store.
inline bool OpenText(const std::string& text) {
  std::istringstream is(text);
  return env.Open(is);
}
