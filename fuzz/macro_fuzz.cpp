// Fuzz target: the expression decoder and the macro runner on any text.
//
// The input runs once as a macro file and once as a script text. File
// commands may name the sound files of the scratch folder (sample.ndb,
// sample.txt, a.mac, b.mac, input.mac); the guard refuses anything outside
// it and every write.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Environment.h"
#include "Expr.h"
#include "FuzzSupport.h"
#include "Macro.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Setup();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzz::Text(data, size);
  fuzz::WriteFile("input.mac", text);
  fuzz::FileGuard guard;

  fuzz::ResetStore();
  RunMacro("input.mac");
  fuzz::CheckStore();

  fuzz::ResetStore();
  Expr expr;
  EvaluateScript(expr, String(text.c_str()));
  fuzz::CheckStore();
  // The same decoder goes on with a further text, as the script dialog's does.
  EvaluateScript(expr, "r1 = r0 | r2 ; r3 = ~r1 ;");
  fuzz::CheckStore();
  return 0;
}
