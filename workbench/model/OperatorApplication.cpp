/*
 * Runs one two-operand operator for the operator dialog. ApplyOperator clones both operands, opens
 * a progress scope and passes the copies to the local Apply, which picks the operator function.
 * Any result goes to the presenter. Each failure is handled by its own catch, which logs it or
 * tells the presenter.
 */
#include "OperatorApplication.h"

#include <memory>
#include <new>

#include "BinaryRelation.h"
#include "BuiltinRelation.h"
#include "ErrorReport.h"
#include "Operators.h"
#include "Outcome.h"
#include "Progress.h"
#include "WorkbenchPresenter.h"

namespace {

// The result of `request` on `left` and `right`; null when double
// composition has no filter.
std::unique_ptr<BinaryRelation> Apply(const ApplyRequest& request, const BinaryRelation& left,
                                      const BinaryRelation& right, const String& filterName) {
  switch (request.op) {
    case Operator::Composition:
      // A right operand whose Kind() ranks above kindFunction is refused with
      // NoAccessorComposition; ApplyOperator catches that DBError and reports it.
      if (right.Kind() > kindFunction) throw DBError{DBErrorCode::NoAccessorComposition};
      return OpCompose(left, right);
    case Operator::DoubleComposition: {
      Abstract* filter = FindAbstract(filterName);
      // An unknown filter name yields null, so ApplyOperator shows nothing and reports nothing.
      if (!filter) return nullptr;
      BuiltinRelation middle(filter);
      // The filter wrapper only lives for this call; its inversion comes from the request, not
      // from the registry entry.
      middle.inverted = request.invertFilter;
      return OpDoubleCompose(left, middle, right);
    }
    case Operator::Union:
      return OpUnion(left, right);
    case Operator::Intersection:
      return OpIntersection(left, right);
    case Operator::Difference:
      return OpDifference(left, right);
  }
  // Reached only by a value outside the enum; it gives null, like a missing filter.
  return nullptr;
}

}  // namespace

const char* OperatorTitle(Operator op) {
  switch (op) {
    case Operator::Composition:
      // Composition falls through to the shared return, which also names any value outside the
      // enum.
      break;
    case Operator::DoubleComposition:
      return "Double composition";
    case Operator::Union:
      return "Union";
    case Operator::Intersection:
      return "Intersection";
    case Operator::Difference:
      return "Difference";
  }
  return "Composition";
}

void ApplyOperator(const ApplyRequest& request, const BinaryRelation& left,
                   const BinaryRelation& right, const String& filterName,
                   WorkbenchPresenter& presenter) {
  // The operator works on clones, so a dialog that replaces its relation while the work runs
  // cannot change the operands underneath it.
  const std::unique_ptr<BinaryRelation> leftCopy = left.Clone();
  const std::unique_ptr<BinaryRelation> rightCopy = right.Clone();
  const char* title = OperatorTitle(request.op);
  try {
    // An operator stores nothing: stopped or out of memory, it shows no
    // result and leaves the store as it was.
    ProgressScope progress(String(title) + " of '" + Abbreviated(leftCopy->Name()) + "' and '" +
                           Abbreviated(rightCopy->Name()) + "'");
    // The result is shown while the progress scope is still open; on any throw the scope is left
    // before the matching catch runs.
    if (const std::unique_ptr<BinaryRelation> result =
            Apply(request, *leftCopy, *rightCopy, filterName))
      presenter.ShowResult(*result, true);
  } catch (const DBError& e) {
    ReportOperatorError(e, presenter);
  } catch (const std::bad_alloc&) {
    const Outcome memory = ReportMemory(title);
    presenter.ShowMessage(memory.message, Prompter::Icon::Error);
  } catch (const WorkCancelled&) {
    ReportCancelled(title);
  }
}
