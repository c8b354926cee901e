// A main window with the view at its initial update, in a working folder of
// its own, with an empty store, the log captured and a scripted prompter;
// the steps a person takes in the workbench dialogs; and, for any window
// test, the press of a button and the filling of the store.
#pragma once

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "DocumentLink.h"
#include "NorekView.h"
#include "OperandDlg.h"
#include "OperatorDlg.h"
#include "ScriptedPrompter.h"

// Presses the button `id` of `dialog`, which must be there and enabled.
void Press(wxWindow& dialog, int id);

// Appends the pairs of relation `rel` to the store.
void Store(const char* rel, const std::vector<std::pair<const char*, const char*>>& pairs);

class WorkbenchFixture : public ::testing::Test {
 protected:
  using Pairs = std::vector<std::pair<std::string, std::string>>;

  static constexpr int kFrameX = 30;
  static constexpr int kFrameY = 20;

  void SetUp() override;
  void TearDown() override;

  // Handles window events and posted messages until `done` answers true or
  // a few seconds passed.
  static void PumpUntil(const std::function<bool()>& done);
  // Handles what is waiting now.
  static void Pump();

  // Runs the menu command `id` as the main window hands it to the view.
  void Command(int id);
  // Whether the menu shows command `id` enabled: a command without an
  // update handler is.
  bool Enabled(int id);

  // The operand dialogs in the view's list order (newest first).
  std::vector<OperandDlg*> Operands() const;
  // The operand dialog whose left edge is `slot` from the main window's.
  OperandDlg* OperandAt(int slot) const;
  // Left edge and top of a dialog relative to the main window.
  wxPoint Offset(const wxWindow& w) const;

  // Chooses `name` in the concrete (stored) or abstract (built-in) box.
  static void ChooseConcrete(OperandDlg& d, const char* name);
  static void ChooseAbstract(OperandDlg& d, const char* name);
  // Chooses an operator and a filter in the operator dialog.
  static void ChooseOperator(OperatorDlg& d, const char* name);
  static void ChooseFilter(OperatorDlg& d, const char* name);
  // The rows of an operand dialog's pair list.
  static Pairs Rows(const OperandDlg& d);

  struct Document : DocumentLink {
    void AttachView(NorekView*) override {}
    void SetTitle(const String& t) override { title = static_cast<const char*>(t); }
    std::string title;
  };

  std::filesystem::path dir_;
  std::filesystem::path oldDir_;
  std::ostringstream log_;
  ScriptedPrompter prompts_;
  Document doc_;
  wxFrame* frame_ = nullptr;
  NorekView* view_ = nullptr;
};
