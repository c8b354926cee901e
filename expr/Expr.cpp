#include "Expr.h"

#include "Environment.h"
#include "TemporaryRelation.h"

Expr::Expr() : generation(env.vocab->generation) {
  for (auto& r : registers) r = std::make_unique<TemporaryRelation>();
}

void Expr::DropStaleValues() {
  if (generation == env.vocab->generation) return;
  generation = env.vocab->generation;
  for (auto& r : registers) r = std::make_unique<TemporaryRelation>();
  for (Statement* s : {&stmt, current}) {
    s->result = std::make_unique<TemporaryRelation>();
    s->left = std::make_unique<TemporaryRelation>();
  }
}

bool Expr::Allows(char feature) { return feature == '9' || feature == '#'; }

String Expr::Refusal() const {
  String shown = "'" + errorText + "'";
  if (errorReason.Length() > 0) shown = shown + ": " + errorReason;
  return shown;
}

void Expr::BeginText() {
  DropStaleValues();
  errorText = String();
  errorReason = String();
  current->lastCommand = FileCommand::None;
}

bool Expr::Accept(int tokenKind, const String& delivered) {
  // `delivered` is the decoder's token member, which the tokens of a group
  // overwrite while the group is read; the refused token is this one.
  const String text = delivered;
  DropStaleValues();
  errorReason = String();
  bool ok = false;
  try {
    switch (tokenKind) {
      case deco::word:
      case deco::number:
        ok = current->OnWord(text);
        break;
      case deco::literal:
        ok = current->OnLiteral(text);
        break;
      case deco::sign: {
        char c = text[0];
        ok = current->OnSign(c);
        if (ok && c == '(') {
          bool innerRefused = false;
          ok = SubExpression(innerRefused);
          if (!ok && innerRefused) {
            current->Reset();
            return false;
          }
        } else if (ok && c == ')') {
          return false;
        } else if (ok && c == ';') {
          current->Reset();
        }
        break;
      }
      default:
        break;
    }
  } catch (...) {
    // The statement cannot be finished: drop it and scan afresh next time.
    current->Reset();
    lexState = between;
    throw;
  }
  if (ok) {
    errorText = String();
    return true;
  }
  current->Reset();
  // An empty token shows as the empty word does, so that a refusal never
  // reads as success.
  errorText = text.Length() > 0 ? text : String("''");
  refusedAt = pos;
  return false;
}

bool Expr::SubExpression(bool& innerRefused) {
  innerRefused = false;
  // Each group is read by a scan of its own, one stack frame deeper.
  if (nesting >= maxNesting) {
    errorReason = "parentheses nest at most " + String(maxNesting) + " levels deep";
    return false;
  }
  Statement inner(registers, Statement::afterPrefix);
  Statement* outer = current;
  // Restores the outer statement also when a DBError leaves the group.
  struct Restore {
    Expr& expr;
    Statement* outer;
    ~Restore() {
      expr.current = outer;
      --expr.nesting;
    }
  } restore{*this, outer};
  ++nesting;
  current = &inner;
  errorText = String();
  lexState = between;
  ScanText(pos + 1);
  current = outer;
  if (errorText.Length() > 0) {
    innerRefused = true;
    return false;
  }
  outer->result = std::move(inner.result);
  if (outer->state != Statement::afterOperand) return true;
  return outer->ApplyPrefixes() && outer->ApplyBinary();
}
