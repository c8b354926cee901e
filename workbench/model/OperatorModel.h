// OperatorModel: the state and the rules of the operator dialog, without
// any window.
//
// Holds the chosen operator (index into OperatorNames()), the filter name
// and its inversion for double composition, and whether manual pair
// checking is on. The wx dialog (OperDlg) binds its controls to these
// members and runs the check dialog for Ask through a CheckAsker.
//
// The model is the "check" built-in's questioner while it is linked; its
// destructor clears that link.
#pragma once

#include <vector>

#include "BuiltinsInteractive.h"
#include "String.h"

class CheckAsker {
 public:
  enum class Answer { Yes, No, Stop };
  virtual ~CheckAsker() = default;
  // Runs the manual pair checking dialog modally with the two texts.
  virtual Answer AskUser(const String& left, const String& right) = 0;
};

class OperatorModel : public CheckDialog {
 public:
  explicit OperatorModel(CheckAsker& asker) : asker_(asker) {}
  ~OperatorModel() override;
  OperatorModel(const OperatorModel&) = delete;
  OperatorModel& operator=(const OperatorModel&) = delete;

  static constexpr int kDoubleComposition = 1;

  int opIndex = 0;
  String filterName;
  bool invertFilter = false;
  bool checking = false;

  // "composition", "double composition", "union", "intersection",
  // "difference": the operator indexes 0 to 4.
  static std::vector<String> OperatorNames();
  // The test relations (built-ins of class 4) in registry order.
  static std::vector<String> FilterNames();

  // The filter box and Invert are usable for double composition only.
  bool FilterEnabled() const { return opIndex == kDoubleComposition; }
  // "~" while the filter is inverted, else empty.
  const char* InvertLabel() const { return invertFilter ? "~" : ""; }

  // A new operator: the inversion is cleared.
  void SelectOperator(int index);
  // A new filter: the inversion is cleared.
  void SelectFilter(const String& name);
  void ToggleInvert() { invertFilter = !invertFilter; }
  // Apply: switches manual checking on; answers the lParam of UM_APPLY
  // (1 when the filter is inverted).
  long Apply();

  // Whether the person accepts `p`: false without a question while
  // checking is off; Stop switches checking off and answers false.
  bool Ask(const tpair& p);
  bool AskPair(const tpair& p) override { return Ask(p); }

 private:
  CheckAsker& asker_;
};
