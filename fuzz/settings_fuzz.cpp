// Fuzz target: the settings file reader.
//
// Reads the input as a settings file into default settings; the record
// must hold capacities within the limits, survive a write and a read back,
// and apply to the store without breaking it.
#include <algorithm>

#include "Environment.h"
#include "FuzzSupport.h"
#include "Settings.h"
#include "StartupSettings.h"

// A starting capacity allocates and clears its whole array, so capacities
// near the limits make one input take seconds under the sanitizers while
// testing nothing but the allocator. The reader is checked over the full
// range above; the store is started at most this large.
constexpr int kLargestAppliedCapacity = 1 << 16;

void fuzz::TestInput(const std::string& input) {
  fuzz::WriteFile("settings.txt", input);
  Settings s;
  {
    fuzz::FileGuard guard;
    ReadSettings(s, "settings.txt");
  }
  fuzz::Require(s.vocabCapacity >= 1 && s.vocabCapacity <= maxVocabCapacity,
                "vocabulary capacity within the limits");
  fuzz::Require(s.ternaryCapacity >= 1 && s.ternaryCapacity <= maxTernaryCapacity,
                "ternary capacity within the limits");
  PrintSettings(s);

  WriteSettings(s, "written.txt");
  Settings back;
  back.vocabCapacity = back.ternaryCapacity = 7;
  {
    fuzz::FileGuard guard;
    ReadSettings(back, "written.txt");
  }
  fuzz::Require(back.vocabCapacity == s.vocabCapacity &&
                    back.ternaryCapacity == s.ternaryCapacity &&
                    back.runStartupMacro == s.runStartupMacro &&
                    back.startupMacro.Length() == s.startupMacro.Length() &&
                    std::string(back.startupMacro) == std::string(s.startupMacro),
                "settings survive a write and a read back");

  fuzz::ResetStore();
  s.vocabCapacity = std::min(s.vocabCapacity, kLargestAppliedCapacity);
  s.ternaryCapacity = std::min(s.ternaryCapacity, kLargestAppliedCapacity);
  ApplySettings(s);
  fuzz::CheckStore();
  {
    fuzz::FileGuard guard;
    DatabaseDocument database;
    RunStartupMacro(s, database);
  }
  fuzz::CheckStore();
  fuzz::ResetStore();
}
