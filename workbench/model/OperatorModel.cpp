/*
 * Holds the operator dialog's choices apart from its controls. OperatorAt and IndexOf rely on the
 * enum order matching OperatorNames. Choosing a new operator or filter clears the inversion.
 * Request carries the operator and inversion but not the filter name.
 */
#include "OperatorModel.h"

#include <cassert>

#include "Abstract.h"

std::vector<String> OperatorModel::OperatorNames() {
  return {"composition", "double composition", "union", "intersection", "difference"};
}

Operator OperatorModel::OperatorAt(int index) {
  assert(index >= 0 && index <= static_cast<int>(Operator::Difference));
  return static_cast<Operator>(index);
}

std::vector<String> OperatorModel::FilterNames() {
  std::vector<String> names;
  // Only registry entries whose eval is kTest are listed, in the registry's own order.
  for (List<Abstract>::Iter it(registry); !it.AtEnd(); it.Next())
    if (it.Get().eval == Abstract::kTest) names.push_back(it.Get().name);
  return names;
}

void OperatorModel::SelectOperator(Operator chosen) {
  op = chosen;
  invertFilter = false;
}

void OperatorModel::SelectFilter(const String& name) {
  filterName = name;
  invertFilter = false;
}
