// OperatorModel: the choices of the operator dialog, without any window.
//
// Holds the chosen operator (index into OperatorNames(), the `op` of
// UM_APPLY), the filter name and its inversion for double composition. The
// wx dialog (OperDlg) binds its controls to these members; the manual pair
// check of the built-in "check" is its ManualCheck.
#pragma once

#include <vector>

#include "String.h"

class OperatorModel {
 public:
  static constexpr int kDoubleComposition = 1;

  int opIndex = 0;
  String filterName;
  bool invertFilter = false;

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
  // The lParam of UM_APPLY: 1 when the filter is to be inverted.
  long InvertParam() const { return invertFilter ? 1 : 0; }
};
