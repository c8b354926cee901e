// OperatorModel: the choices of the operator dialog, without any window.
//
// Holds the chosen operator, the filter name and its inversion for double
// composition. The wx dialog (OperatorDlg) binds its controls to these members
// and posts Request() with UM_APPLY; the manual pair check of the built-in
// "check" is its ManualCheck.
#pragma once

#include <vector>

#include "String.h"

// The two-operand operators of the workbench, in the order the operator
// dialog lists them.
enum class Operator { Composition, DoubleComposition, Union, Intersection, Difference };

// What the operator dialog asks the view to apply: the payload of UM_APPLY.
struct ApplyRequest {
  Operator op = Operator::Composition;
  bool invertFilter = false;  // double composition: the filter inverted
};

class OperatorModel {
 public:
  Operator op = Operator::Composition;
  String filterName;
  bool invertFilter = false;

  // "composition", "double composition", "union", "intersection",
  // "difference": the names of the operators in their order.
  static std::vector<String> OperatorNames();
  // The operator at `index` of OperatorNames(); `index` must be in range.
  static Operator OperatorAt(int index);
  // The index of `op` in OperatorNames().
  static int IndexOf(Operator op) { return static_cast<int>(op); }
  // The test relations (built-ins of class 4) in registry order.
  static std::vector<String> FilterNames();

  // The filter box and Invert are usable for double composition only.
  bool FilterEnabled() const { return op == Operator::DoubleComposition; }
  // "~" while the filter is inverted, else empty.
  const char* InvertLabel() const { return invertFilter ? "~" : ""; }

  // A new operator: the inversion is cleared.
  void SelectOperator(Operator chosen);
  // A new filter: the inversion is cleared.
  void SelectFilter(const String& name);
  void ToggleInvert() { invertFilter = !invertFilter; }
  // The operator and the filter's inversion, as Apply asks for them.
  ApplyRequest Request() const { return {op, invertFilter}; }
};
