// Helpers of the workbench model tests: a fixture that starts from an empty
// store with the built-ins registered, the log captured and a scripted
// prompter, words and stored relations by their texts, a host that records
// what an operand model asks of its dialog and a presenter that records
// what the workbench model asks of its windows.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "AbstractRegistry.h"
#include "Concrete.h"
#include "Environment.h"
#include "Group.h"
#include "Iter.h"
#include "Log.h"
#include "OperandModel.h"
#include "ScriptedPrompter.h"
#include "WorkbenchPresenter.h"

namespace wbtest {

using Pairs = std::vector<std::pair<std::string, std::string>>;

inline token W(const char* text) { return env.vocab->Encode(text); }

// Appends the tuples (rel, left, right) to the ternary base in order.
inline void Store(const char* rel, const Pairs& pairs) {
  for (const auto& [l, r] : pairs) env.ternary->Append(tuple{W(rel), W(l.c_str()), W(r.c_str())});
}

// The pairs a relation yields, decoded, in iteration order.
inline Pairs PairsOf(const BinaryRelation& relation) {
  Pairs out;
  for (auto it = relation.NewIter(); it->Valid(); it->Next())
    out.emplace_back(std::string(env.vocab->Decode(it->left)),
                     std::string(env.vocab->Decode(it->right)));
  return out;
}

inline Pairs RowsOf(const OperandModel& m) {
  Pairs out;
  for (std::size_t i = 0; i < m.rows.size(); ++i) {
    const auto [l, r] = m.rows[i];
    out.emplace_back(std::string(l), std::string(r));
  }
  return out;
}

inline std::vector<std::string> Texts(const std::vector<String>& list) {
  return std::vector<std::string>(list.begin(), list.end());
}

// Records what the model asks of its dialog, its plain messages among it.
// The entry dialog runs
// `entry` (given the model); the edit and save dialogs answer from queues
// (an empty optional cancels, none left cancels).
class FakeHost : public OperandHost {
 public:
  void ShowMessage(const String& text, Prompter::Icon icon) override {
    messages.emplace_back(std::string(text), icon);
  }
  void PostOperandChanged() override { posted.push_back("changed"); }
  void PostDatabaseChanged() override { posted.push_back("db"); }
  void InvalidateView() override { ++invalidated; }
  void ShowMembers() override { ++shown; }
  void RunEntryDialog() override {
    ++entryRuns;
    if (entry) entry();
  }
  bool RunEditDialog(String& left, String& right) override {
    editedFrom.emplace_back(std::string(left), std::string(right));
    if (edits.empty() || !edits.front()) {
      if (!edits.empty()) edits.pop_front();
      return false;
    }
    left = edits.front()->first.c_str();
    right = edits.front()->second.c_str();
    edits.pop_front();
    return true;
  }
  bool RunSaveDialog(String& name) override {
    proposed.emplace_back(name);
    if (saves.empty() || !saves.front()) {
      if (!saves.empty()) saves.pop_front();
      return false;
    }
    name = saves.front()->c_str();
    saves.pop_front();
    return true;
  }

  std::vector<std::pair<std::string, Prompter::Icon>> messages;
  std::vector<std::string> posted;
  int invalidated = 0;
  int shown = 0;
  int entryRuns = 0;
  std::function<void()> entry;
  std::deque<std::optional<std::pair<std::string, std::string>>> edits;
  std::vector<std::pair<std::string, std::string>> editedFrom;
  std::deque<std::optional<std::string>> saves;
  std::vector<std::string> proposed;
};

// Records what the workbench model asks of its windows: the plain messages
// and, while there is `room`, each result in an operand model of its own
// (on a FakeHost), with whether it was to take the keyboard.
class RecordingPresenter : public WorkbenchPresenter {
 public:
  struct Shown {
    std::unique_ptr<FakeHost> host;
    std::unique_ptr<OperandModel> model;
    bool activate;
  };

  void ShowMessage(const String& text, Prompter::Icon icon) override {
    messages.emplace_back(std::string(text), icon);
  }
  OperandModel* ShowResult(const BinaryRelation& r, bool activate) override {
    if (!room) return nullptr;
    auto host = std::make_unique<FakeHost>();
    auto model = std::make_unique<OperandModel>(static_cast<int>(results.size()) + 1, *host, env);
    model->SetRelation(r);
    results.push_back({std::move(host), std::move(model), activate});
    return results.back().model.get();
  }

  bool room = true;
  std::vector<std::pair<std::string, Prompter::Icon>> messages;
  std::vector<Shown> results;
};

class WorkbenchModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RedirectLog(&log);
    SetPrompter(&prompts);
    env.Empty();
    env.vocab->SetCapacity(250);
    env.ternary->SetCapacity(250);
    groupCounter = 0;
    RegisterAbstracts();
    log.str("");
  }
  void TearDown() override {
    SetPrompter(nullptr);
    RedirectLog(nullptr);
  }

  std::ostringstream log;
  ScriptedPrompter prompts;
};

}  // namespace wbtest
