// Taking the result of the script dialog's statement into the workbench,
// without any window.
#pragma once

#include "String.h"

class DatabaseDocument;
class WorkbenchPresenter;
struct Statement;

// Takes what the statement `s`, typed as `text`, left for the workbench:
// - an open names `database` after the opened file, unsaved only for what
//   the statement did after opening it;
// - a statement without a file command shows its result in a new operand
//   dialog titled `text`, without taking the keyboard from the script
//   dialog (the person goes on typing there);
// - any statement that changed the store marks `database` changed; one that
//   changed nothing leaves earlier changes unsaved.
void TakeScriptResult(const Statement& s, const String& text, DatabaseDocument& database,
                      WorkbenchPresenter& presenter);
