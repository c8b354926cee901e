// Helpers shared by the help library tests: temporary files, the captured
// log, a recording prompter and recording help windows.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "HelpMgr.h"
#include "HelpWindows.h"
#include "Log.h"
#include "Prompter.h"
#include "ScriptedPrompter.h"
#include "TempFile.h"

namespace helptest {

using ::TempFile;

// The bytes of `text` in the stored help file form.
inline std::string Scrambled(const std::string& text) {
  std::string out = text;
  for (char& c : out) c = static_cast<char>(256 - static_cast<unsigned char>(c));
  return out;
}

// What the library logged since the fixture began.
inline std::ostringstream& CapturedLog() {
  static std::ostringstream log;
  return log;
}

// Counts the occurrences of `part` in `text`.
inline int Occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Help windows that only note what is done to them, one line per call, in
// the shared `events`.
class RecordingWindows : public HelpWindowFactory {
 public:
  std::unique_ptr<TopicWindow> NewTopicWindow(HelpMgr&) override {
    events.push_back("topic new");
    return std::make_unique<Topic>(events);
  }
  std::unique_ptr<IndexWindow> NewIndexWindow(HelpMgr&) override {
    events.push_back("index new");
    return std::make_unique<Index>(events);
  }

  std::vector<std::string> events;

 private:
  class Topic : public TopicWindow {
   public:
    explicit Topic(std::vector<std::string>& e) : events(e) {}
    ~Topic() override { events.push_back("topic closed"); }
    void Restore() override { events.push_back("topic restore"); }
    void ShowTopic(int i) override {
      HelpMgr::SetCurrentTopic(i);
      events.push_back("topic show " + std::to_string(i));
    }
    void EnableIndexButton(bool enable) override {
      events.push_back(enable ? "topic index on" : "topic index off");
    }

   private:
    std::vector<std::string>& events;
  };

  class Index : public IndexWindow {
   public:
    explicit Index(std::vector<std::string>& e) : events(e) {}
    ~Index() override { events.push_back("index closed"); }
    void Restore() override { events.push_back("index restore"); }
    void SelectTopic(int i) override { events.push_back("index select " + std::to_string(i)); }

   private:
    std::vector<std::string>& events;
  };
};

// Captures the log and the message boxes, and starts every test at topic 0
// with no windows installed.
class HelpFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    CapturedLog().str("");
    RedirectLog(&CapturedLog());
    SetPrompter(&prompts);
    HelpMgr::SetWindows(nullptr);
    HelpMgr::SetCurrentTopic(0);
  }
  void TearDown() override {
    HelpMgr::SetWindows(nullptr);
    SetPrompter(nullptr);
    RedirectLog(nullptr);
  }
  static std::string Log() { return CapturedLog().str(); }

  ScriptedPrompter prompts;
};

// A HelpFixture with a help manager of its own reading a scrambled file.
class LoadedHelpFixture : public HelpFixture {
 protected:
  // Writes `text` scrambled to the manager's file and loads it; answers
  // what Open answered.
  bool Load(const std::string& text) {
    file.Write(Scrambled(text));
    return mgr.Open(String());
  }

  TempFile file;
  HelpMgr mgr{file.Name()};
};

}  // namespace helptest
