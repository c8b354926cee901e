/*
 * Moves one statement through its states as Expr hands it words, signs and file-name literals,
 * evaluating while it reads. A word is only kept in `name` until the next sign shows whether it is
 * an assignment target, a pair's first member or an operand. Resolve turns an operand into a
 * register copy, a built-in relation or a Concrete and applies the pending prefixes; ApplyBinary
 * then combines `left` with `result` under `op`. A ';' after a complete operand ends the statement
 * through EndStatement. File commands pass from OnLiteral through the installed guard to
 * RunFileCommand.
 */
#include "Statement.h"

#include <fstream>

#include "BuiltinRelation.h"
#include "Concrete.h"
#include "Environment.h"
#include "Log.h"
#include "Macro.h"
#include "Operators.h"
#include "ScriptFileGuard.h"
#include "StoreReplaceGuard.h"
#include "TemporaryRelation.h"

namespace {

// `slot` takes a copy of `value`, unless it already holds that very object.
void CopyInto(std::unique_ptr<BinaryRelation>& slot, const BinaryRelation& value) {
  if (slot.get() != &value) slot = value.Clone();
}

}  // namespace

bool IsRegisterName(const String& n) {
  return n.Length() == 2 && n[0] == 'r' && n[1] >= '0' && n[1] <= '9';
}

Statement::Statement(Registers& regs, State initial)
    : startState(initial),
      result(std::make_unique<TemporaryRelation>()),
      left(std::make_unique<TemporaryRelation>()),
      registers(&regs) {
  // Reset copies startState into `state`, so a group's inner statement begins in afterPrefix
  // rather than start.
  Reset();
}

void Statement::Reset() {
  for (char& p : prefixes) p = 0;
  state = startState;
  target = String();
  left = std::make_unique<TemporaryRelation>();
}

bool Statement::OnWord(const String& w) {
  switch (state) {
    case start:
    case afterPrefix:
      name = w;
      result = std::make_unique<TemporaryRelation>();
      // A word right at the start may still become an assignment target; one after prefixes or '('
      // can only be an operand.
      state = state == start ? afterFirstWord : afterOperandWord;
      return true;
    case awaitingOperand: {
      // The conditional binds looser than &&: for ',' the pair is built from the kept name and
      // this word, otherwise the word is resolved and combined with `left`.
      bool ok = op == ',' ? MakePair(w) : Resolve(w) && ApplyBinary();
      // The state moves on even when the word fails; Expr resets the statement after any refusal.
      state = afterOperand;
      return ok;
    }
    case awaitingCommand:
      name = w;
      state = awaitingFileName;
      return true;
    default:
      return false;
  }
}

bool Statement::OnSign(char c) {
  switch (state) {
    case start:
      if (c == '>') {
        state = awaitingCommand;
        return true;
      }
      if (c == ';') {
        state = afterPrefix;
        return true;
      }
      if (!AddPrefix(c, afterOperandWord)) return false;
      // For '(' AddPrefix has already set afterOperandWord, so only the other prefix signs move to
      // afterPrefix.
      if (c != '(') state = afterPrefix;
      return true;
    case afterPrefix:
      if (c == ';') return false;
      return AddPrefix(c, afterOperandWord);
    case afterFirstWord:
    case afterOperandWord:
      if (c == '=') {
        // '=' is taken only after the statement's first word, so an operand that followed prefixes
        // or '(' is never an assignment target.
        if (state == afterOperandWord) return false;
        op = '=';
        target = name;
        state = awaitingOperand;
        return true;
      }
      op = c;
      // For ',' the name stays unresolved, to become the pair's first member in MakePair.
      if (c != ',') {
        if (!Resolve(name)) return false;
        CopyInto(left, *result);
      }
      state = awaitingOperand;
      return true;
    case awaitingOperand:
      if (c == ';') return false;
      return AddPrefix(c, afterOperand);
    case afterOperand:
      if (c == ';') return EndStatement();
      if (c == '(') return ApplyBinary();
      op = c;
      CopyInto(left, *result);
      state = awaitingOperand;
      return true;
    default:
      return false;
  }
}

bool Statement::AddPrefix(char c, State next) {
  if (c == '(') {
    state = next;
    name = String();
    return true;
  }
  // Slots fill from index 0, so at most four signs wait; a fifth is refused.
  for (char& p : prefixes) {
    if (p == 0) {
      p = c;
      return true;
    }
  }
  return false;
}

bool Statement::Resolve(const String& n) {
  // An empty name, left by '(', keeps the group's value already in `result` and only applies the
  // prefixes.
  if (n.Length() > 0) {
    if (IsRegisterName(n)) {
      // n[1] - '0' maps the register name to its index, e.g. "r7" to 7.
      CopyInto(result, *(*registers)[n[1] - '0']);
    } else if (Abstract* builtIn = FindAbstract(n)) {
      result = std::make_unique<BuiltinRelation>(builtIn);
    } else {
      result = std::make_unique<Concrete>(n);
    }
  }
  return ApplyPrefixes();
}

bool Statement::ApplyPrefixes() {
  // From slot 3 down to 0, so the sign nearest the operand acts first: for "~/x", '/' is applied,
  // then '~'; each applied slot is cleared.
  for (int i = 3; i >= 0; --i) {
    switch (prefixes[i]) {
      case 0:
        continue;
      case '~':
        result = OpInvert(*result);
        break;
      case '/':
        result = OpGroup(*result);
        break;
      case '#':
        result = OpXtract(*result);
        break;
      default:
        return false;
    }
    prefixes[i] = 0;
  }
  return true;
}

bool Statement::ApplyBinary() {
  switch (op) {
    case '*':
      result = OpCompose(*left, *result);
      return true;
    case '|':
      result = OpUnion(*left, *result);
      return true;
    case '&':
      result = OpIntersection(*left, *result);
      return true;
    case '-':
      result = OpDifference(*left, *result);
      return true;
    case '%': {
      // The left operand names the side kept: 1 the left, 2 the right.
      const int side = left->Name().ToInt();
      if (side != 1 && side != 2) return false;
      result = OpProject(*result, side == 1 ? ProjectionSide::Left : ProjectionSide::Right);
      return true;
    }
    // Nothing is combined for '=': the right side itself becomes the value that ';' assigns.
    case '=':
      return true;
    default:
      return false;
  }
}

bool Statement::MakePair(const String& w) {
  if (name.Length() == 0) return false;
  auto pair = std::make_unique<TemporaryRelation>();
  pair->AddPair(tpair{env.vocab->Encode(name), env.vocab->Encode(w)});
  result = std::move(pair);
  return true;
}

bool Statement::EndStatement() {
  // Without '=' the value simply stays in `result`.
  if (target.Length() == 0) return true;
  if (IsRegisterName(target)) {
    CopyInto((*registers)[target[1] - '0'], *result);
    return true;
  }
  // The names of built-in relations cannot be assigned to.
  if (FindAbstract(target)) return false;
  Concrete stored(target);
  stored.Assign(*result);
  changed = true;
  return true;
}

bool Statement::OnLiteral(const String& text) {
  if (state != awaitingFileName) return false;
  logStream() << "Macro: file command " << name << " with '" << text << "'\n";
  // The state returns to start before the checks, so a refused command still leaves the statement
  // ready for new input.
  state = start;
  if (!(name == "open") && !(name == "import") && !(name == "runmacro")) return false;
  fileName = text;
  ScriptFileGuard* guard = CurrentScriptFileGuard();
  if (guard && !guard->MayOpen(name, text)) return false;
  return RunFileCommand(text);
}

bool Statement::RunFileCommand(const String& file) {
  if (name == "runmacro") {
    // Nested macros are opened and checked for repetition by RunNestedMacro itself, so no stream
    // is opened here.
    if (!RunNestedMacro(file)) return false;
    changed = true;
    lastCommand = FileCommand::RunMacro;
    return true;
  }
  // A file that cannot be opened fails the command before the store is
  // touched: opening would otherwise empty the store, importing would add
  // nothing and still succeed.
  std::ifstream in(static_cast<const char*>(file), std::ios::in | std::ios::binary);
  if (!in.is_open()) return false;
  if (name == "open") {
    StoreReplaceGuard* guard = CurrentStoreReplaceGuard();
    if (guard && !guard->MayReplaceStore(file, changed)) return false;
    if (!env.Open(in)) return false;
    // Opening clears `changed`, while import and runmacro set it.
    changed = false;
    lastCommand = FileCommand::Open;
    return true;
  }
  // Only import reaches here, since OnLiteral admits just the three command names.
  if (!env.ImportLiteral(in)) return false;
  changed = true;
  lastCommand = FileCommand::Import;
  return true;
}
