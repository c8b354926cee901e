// Applying a two-operand operator of the workbench, without any window.
//
// The view hands the operands of the operator dialog and the request of its
// Apply; the result and every message go through a WorkbenchPresenter.
#pragma once

#include "OperatorModel.h"
#include "String.h"

class BinaryRelation;
class WorkbenchPresenter;

// "Composition", "Double composition", "Union", "Intersection" or
// "Difference": how progress and the log name the work of `op`.
const char* OperatorTitle(Operator op);

// Applies the operator `request` asks for to copies of `left` and `right`
// (an operand that asks the person, the built-in "entry", may replace what
// its dialog holds meanwhile), under progress named "<title> of '<left>' and
// '<right>'". Double composition filters through the test relation
// `filterName`, inverted when asked; without such a relation nothing
// happens. The result is shown through `presenter`. An operator that refuses
// its operands, a full store or a shortage of memory is logged and told
// through `presenter`, a cancel is logged; none of them shows a result or
// changes the store.
void ApplyOperator(const ApplyRequest& request, const BinaryRelation& left,
                   const BinaryRelation& right, const String& filterName,
                   WorkbenchPresenter& presenter);
