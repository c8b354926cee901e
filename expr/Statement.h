// Statement: the state of one statement of the expression language while it
// is read, token by token.
//
// The statement is evaluated as it is read: operands become relation
// objects at once and every binary operator is applied as soon as its right
// operand is complete. The states are named in State.
//
// Ownership: a Statement owns `result` and `left` (never null); the registers
// belong to the Expr that made the statement. A relation held by one owner is
// never held by another: values are copied with Clone when they move.
#pragma once

#include <array>
#include <memory>

#include "BinaryRelation.h"
#include "String.h"

// The file command a statement ran: open, import or runmacro; None before
// any in the text being read.
enum class FileCommand { None, Open, Import, RunMacro };

struct Statement {
  // The ten registers r0 to r9 of one Expr.
  using Registers = std::array<std::unique_ptr<BinaryRelation>, 10>;

  // The states of a statement while it is read, numbered 0 to 7.
  enum State {
    start = 0,             // start of the statement
    afterPrefix = 1,       // after prefix signs
    afterFirstWord = 2,    // after the first word of the statement
    afterOperandWord = 3,  // after the first word of an operand that followed prefix signs or '('
    awaitingOperand = 4,   // after a binary operator or '=', waiting for an operand
    afterOperand = 5,      // after a complete operand
    awaitingCommand = 6,   // after '>', waiting for a command word
    awaitingFileName = 7,  // after the command word, waiting for the file name
  };

  State state = start;
  State startState = start;                     // the state Reset returns to
  std::unique_ptr<BinaryRelation> result;       // the value computed so far
  std::unique_ptr<BinaryRelation> left;         // left operand of the pending operator
  String name;                                  // word that began the statement or operand
  String target;                                // assignment target, the name before '='
  char op = 0;                                  // the pending binary operator
  char prefixes[4] = {0, 0, 0, 0};              // pending prefix signs; 0 is a free slot
  Registers* registers;                         // not owned
  bool changed = false;                         // a statement changed the database
  FileCommand lastCommand = FileCommand::None;  // the file command run last, if any
  String fileName;                              // file name of the last file command

  // A statement in its start state `initial` with empty temporary relations
  // as `result` and `left`.
  Statement(Registers& regs, State initial);

  // Each answers whether the token is accepted.
  bool OnWord(const String& w);        // a word or a number
  bool OnSign(char c);                 // any other single character
  bool OnLiteral(const String& text);  // the file name of a file command

  // Back to the start state: no prefixes, no target, an empty `left`.
  // `result`, `name`, `changed`, `lastCommand` and `fileName` stay.
  void Reset();

  // Prefix signs before '(' are applied here, once the group's value has
  // become `result`, then the pending operator. Answers false when a sign
  // or the operator is unknown.
  bool ApplyPrefixes();
  bool ApplyBinary();

 private:
  // Records a prefix sign, or for '(' moves to `next`; false when the four
  // slots are taken.
  bool AddPrefix(char c, State next);
  bool Resolve(const String& n);
  bool MakePair(const String& w);
  bool EndStatement();
  bool RunFileCommand(const String& file);
};

// True for the names r0 to r9 of the registers.
bool IsRegisterName(const String& n);
