// Progress: how long work tells the person how far it is, and how the person
// stops it.
//
// Three pieces:
//  - ProgressReporter, implemented by each front end (the program's progress
//    dialog, norek's line on a terminal) and installed once with
//    SetProgressReporter. It decides when to show anything: work that ends
//    quickly shows nothing.
//  - ProgressScope, one per command: created where the command starts, it
//    names the work ("Opening 'trips.ndb'") and, while it lives, hands every
//    question of the engine's work meter (foundation/WorkMeter.h) to the
//    reporter, a few times a second at most.
//  - workMeter::Tick(), called by the engine's loops (reading, writing,
//    operators, maintenance, table conversion).
//
// Stopping: when the reporter answers false (Cancel pressed), the next tick
// throws WorkCancelled. The command catches it where it catches DBError,
// puts the store back as it found it (StoreCheckpoint) and answers a
// Cancelled outcome, which shows nothing.
//
// To cover new long work (a layout, an import of a new format):
//
//   ProgressScope progress("Laying out 'parent'", [&] { return done / total; });
//   try {
//     for (...) { workMeter::Tick(); ... }
//   } catch (const WorkCancelled&) {
//     ... undo ...
//     return Cancelled();
//   }
//
// Scopes nest: an inner scope (an open inside a macro) leaves the outer one
// in charge. Everything runs on the thread of the front end's event loop.
#pragma once

#include <chrono>
#include <functional>
#include <istream>

#include "Outcome.h"
#include "String.h"
#include "WorkMeter.h"

class ProgressReporter {
 public:
  virtual ~ProgressReporter() = default;
  // Work named `what` starts.
  virtual void Begin(const String& what) = 0;
  // The work has been going on for `elapsed` seconds; `fraction` of it is
  // done (0 to 1), or -1 when that is not known. Answers false when the
  // person asked to stop it. Called a few times a second at most.
  virtual bool Update(double elapsed, double fraction) = 0;
  // The work ended, however it ended.
  virtual void End() = 0;
};

// The reporter of every later command; null (as at start): none, the work
// is never stopped.
void SetProgressReporter(ProgressReporter* reporter);
ProgressReporter* CurrentProgressReporter();
// How often at most the reporter hears of the work: every 50 ms as the
// program starts; a test may ask for every question of the work meter (0).
void SetProgressInterval(std::chrono::milliseconds interval);

class ProgressScope : private WorkWatcher {
 public:
  // Starts reporting the work `what`; `fraction` (may be empty) tells how
  // much of it is done, from 0 to 1.
  explicit ProgressScope(const String& what, std::function<double()> fraction = {});
  ~ProgressScope();
  ProgressScope(const ProgressScope&) = delete;
  ProgressScope& operator=(const ProgressScope&) = delete;

 private:
  bool GoOn(std::int64_t done) override;

  bool active_ = false;  // false for a nested scope
  std::function<double()> fraction_;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point lastUpdate_;
};

// `text` when it has at most `most` characters, else its first ones and
// "...": for naming a statement in a progress report.
String Abbreviated(const String& text, int most = 40);

// How far the reading of `in` has come, from 0 to 1 (-1 when the stream
// cannot tell), for a ProgressScope over a command that reads `in` from its
// present position to its end. `in` must outlive the answer.
std::function<double()> ReadFraction(std::istream& in);

// The outcome of a command the person stopped: nothing to show.
inline Outcome Cancelled() { return {Outcome::Kind::Cancelled, String()}; }
