#include "OperatorModel.h"

#include "Abstract.h"
#include "BuiltinLinks.h"
#include "Environment.h"

OperatorModel::~OperatorModel() { UnlinkCheckDialog(*this); }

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

long OperatorModel::Apply() {
  checking = true;
  return invertFilter ? 1 : 0;
}

bool OperatorModel::Ask(const tpair& p) {
  if (!checking) return false;
  switch (asker_.AskUser(env.vocab->Decode(p.first), env.vocab->Decode(p.second))) {
    case CheckAsker::Answer::Yes:
      return true;
    case CheckAsker::Answer::No:
      return false;
    case CheckAsker::Answer::Stop:
      break;
  }
  checking = false;
  return false;
}
