// ManualCheck: the questioner that the built-in "check" asks about pairs.
//
// While `checking` is on, every pair is put to the person through `ask`
// with its decoded texts; Stop switches checking off, and from then on, as
// while it is off, every pair is rejected without a question. The operator
// dialog owns one, turns `checking` on at each Apply, and is linked into
// "check" while it exists; the destructor clears that link. `ask` is the
// only part that needs a display. The pairs are words of `store`, which
// outlives the questioner.
#pragma once

#include <functional>

#include "BuiltinsInteractive.h"
#include "String.h"

class Environment;

class ManualCheck : public CheckDialog {
 public:
  enum class Answer { Yes, No, Stop };
  using Asker = std::function<Answer(const String& left, const String& right)>;

  ManualCheck(Asker ask, const Environment& store);
  ~ManualCheck() override;
  ManualCheck(const ManualCheck&) = delete;
  ManualCheck& operator=(const ManualCheck&) = delete;

  // Whether the person accepts `pair`; false when checking is off or the
  // person stopped it.
  bool AskPair(const tpair& pair) override;

  bool checking = false;

 private:
  Asker ask_;
  const Environment& store_;
};
