#include "OperatorModel.h"

#include "Abstract.h"

std::vector<String> OperatorModel::OperatorNames() {
  return {"composition", "double composition", "union", "intersection", "difference"};
}

std::vector<String> OperatorModel::FilterNames() {
  std::vector<String> names;
  for (List<Abstract>::Iter it(registry); !it.AtEnd(); it.Next())
    if (it.Get().eval == Abstract::kTest) names.push_back(it.Get().name);
  return names;
}

void OperatorModel::SelectOperator(int index) {
  opIndex = index;
  invertFilter = false;
}

void OperatorModel::SelectFilter(const String& name) {
  filterName = name;
  invertFilter = false;
}
