// Expr: reads statements of the relation-expression language and evaluates
// each while it reads it.
//
// Gives the decoder's tokens their meaning through the statement state
// machine of Statement. Registers r0 to r9 and the value of the last
// statement live as long as the Expr, so one Expr can read many texts (the
// script dialog keeps one for its life; every macro run makes its own).
//
// After Scan: `errorText` is empty when the text was accepted, otherwise
// the text of the refused token ('' for a refused empty token), and
// `errorReason` says why where the token alone does not (a group nested too
// deeply); Refusal() gives both as the messages show them;
// `current->result` is the value of the last statement; `current->changed`,
// `current->lastCommand` and `current->fileName` tell about file commands
// and stores. `lastCommand` is
// FileCommand::None again at the start of every text, so it tells about the last text
// only. A DBError (a capacity reached, an operator refusing its operands)
// leaves Scan; the statement in progress is then abandoned and the Expr
// stays usable.
//
// The values (registers, `result`, `left`) hold tokens of the vocabulary
// they were made with. When its entries may have been dropped or renumbered
// (a database opened, the store emptied or purged, also by a macro the text
// ran) the values are emptied before the next token is read, so that no
// stale reference reaches the ternary base.
//
// Ownership: the Expr owns its registers and its statements; `current`
// points to `stmt` or, while a parenthesised group is read, to a statement
// owned by that reading.
#pragma once

#include "Decoder.h"
#include "Statement.h"

class Expr : public deco::Decoder {
 public:
  Expr();

  // Deepest nesting of parentheses read; a deeper '(' is refused.
  static constexpr int maxNesting = 100;

  Statement::Registers registers;
  Statement stmt{registers, Statement::start};
  Statement* current = &stmt;
  String errorText;    // text of the token that made decoding fail
  String errorReason;  // why, when the token alone does not tell; else empty
  // Where the scan stood in the text being read when the token was
  // refused: on the refused sign itself, just after a refused word. Null
  // before the first refusal; meaningful only while that text lives.
  const char* refusedAt = nullptr;

  // The refusal as messages show it after "Error decoding ": the token in
  // single quotes, then ": " and the reason when there is one.
  String Refusal() const;

 protected:
  bool Accept(int kind, const String& token) override;
  bool Allows(char feature) override;
  void BeginText() override;

 private:
  // Empties the values when the vocabulary's generation has changed.
  void DropStaleValues();
  // Reads the group after an accepted '(' with a statement of its own.
  // `innerRefused` tells whether a token inside the group was refused.
  bool SubExpression(bool& innerRefused);

  int nesting = 0;      // groups being read
  unsigned generation;  // vocabulary generation the values belong to
};
