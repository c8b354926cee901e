// Fuzz target: the expression decoder and the macro runner on any text.
//
// The input runs once as a macro file and once as a script text. File
// commands may name the sound files of the scratch folder (sample.ndb,
// sample.txt, a.mac, b.mac, input.mac); the guard refuses anything outside
// it and every write.
#include <ostream>
#include <string>

#include "Describe.h"
#include "Environment.h"
#include "Expr.h"
#include "FuzzSupport.h"
#include "Iter.h"
#include "MacroCommands.h"

namespace {

// Lists `x` as the log would and walks its first pairs: every token it
// yields must lie within the vocabulary.
void CheckRelation(const BinaryRelation& x) {
  std::ostream discard(nullptr);
  Describe(x, discard);
  int pairs = 0;
  for (auto it = x.NewIter(); it->Valid() && pairs < 5000; it->Next(), ++pairs) {
    for (const token& t : {it->left, it->right}) {
      fuzz::Require(!t.IsRef() || t.Entry() < env.vocab->count,
                    "a pair's token within the vocabulary");
    }
    (void)PairText(tpair{it->left, it->right});
  }
}

// The value of the last statement and every register, as the next text
// would find them (values of a replaced vocabulary are dropped when a text
// begins).
void CheckValues(Expr& expr) {
  expr.Scan("");
  CheckRelation(*expr.current->result);
  for (const auto& reg : expr.registers) CheckRelation(*reg);
}

}  // namespace

void fuzz::TestInput(const std::string& text) {
  fuzz::WriteFile("input.mac", text);
  fuzz::FileGuard guard;

  fuzz::ResetStore();
  RunMacro("input.mac");
  fuzz::CheckStore();

  fuzz::ResetStore();
  Expr expr;
  EvaluateScript(expr, String(text.c_str()));
  fuzz::CheckStore();
  CheckValues(expr);
  // The same decoder goes on with a further text, as the script dialog's does.
  EvaluateScript(expr, "r1 = r0 | r2 ; r3 = ~r1 ;");
  fuzz::CheckStore();
  CheckValues(expr);
}
