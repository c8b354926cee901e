// WorkMeter: how the engine's long loops tell that they move on, and learn
// that the person asked them to stop.
//
// A loop calls workMeter::Tick() once per unit of work (a line read, a tuple
// written, a pair made); Tick(n) counts n units at once. A tick costs a
// decrement: only every kStride units does the meter ask the watcher that
// the command layer installed for the running command (commands/Progress.h)
// whether to go on. When the watcher says stop, Tick throws WorkCancelled,
// which the command that started the work catches where it catches DBError,
// and which leaves the store as the command found it.
//
// Without a watcher ticks only count. Ticks are taken on the thread that
// installed the watcher; a loop running on a worker thread must not tick
// (its results are handed back to a ticking loop, or it checks
// workMeter::StopAsked(), which any thread may read).
#pragma once

#include <atomic>
#include <cstdint>

#include "FoundationExport.h"

// Thrown by workMeter::Tick when the person asked the running command to
// stop. Caught only at command level.
struct NOREK_FOUNDATION_API WorkCancelled {};

class NOREK_FOUNDATION_API WorkWatcher {
 public:
  // Asked every kStride units and whenever a loop checks explicitly, with
  // the units counted since the watcher was installed; false stops the work.
  virtual bool GoOn(std::int64_t done) = 0;

 protected:
  ~WorkWatcher() = default;
};

namespace workMeter {

// Units between two questions to the watcher.
constexpr std::int64_t kStride = 4096;

namespace detail {
extern NOREK_FOUNDATION_API std::int64_t countdown;  // units until the next question
NOREK_FOUNDATION_API void Ask();                     // asks the watcher; throws WorkCancelled
}  // namespace detail

// Counts one unit of work (or `units`); may throw WorkCancelled.
inline void Tick() {
  if (--detail::countdown < 0) detail::Ask();
}
inline void Tick(std::int64_t units) {
  detail::countdown -= units;
  if (detail::countdown < 0) detail::Ask();
}
// Asks the watcher now, whatever the count; for loops whose units are
// slow and few. May throw WorkCancelled.
NOREK_FOUNDATION_API void Check();

// Installs `watcher` (null: none) for the calling thread's work, restarts
// the count and answers the watcher installed before.
NOREK_FOUNDATION_API WorkWatcher* Install(WorkWatcher* watcher);
// Units counted since the watcher was installed.
NOREK_FOUNDATION_API std::int64_t Done();
// Whether the last question was answered with stop; readable from any
// thread, cleared by Install.
NOREK_FOUNDATION_API bool StopAsked();

}  // namespace workMeter
