// Runs the program's start-up in a fresh working folder of its own, with the
// log captured, the per-user settings kept in that folder and a scripted
// prompter installed once the program is up.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "NorekApp.h"
#include "ScriptedPrompter.h"

// Presses the button or clicks the check box (as it is now set) with the
// identifier `id` in `dlg`, as a click would.
void Press(wxWindow& dlg, int id);
// Whether a shown top-level window has a title beginning with `title`.
bool ShownWindow(const wxString& title);
// A help file of two topics (Intro, Index), stored scrambled as help files
// are (every byte negated).
std::string ScrambledHelp();

class AppFixture : public ::testing::Test {
 protected:
  AppFixture();
  ~AppFixture() override;

  NorekApp& App() { return static_cast<NorekApp&>(*wxTheApp); }
  MainFrame& Frame() { return *App().Frame(); }

  // Writes `text` to `name` in the working folder.
  void WriteFile(const std::string& name, const std::string& text);
  // Runs the start-up sequence and installs the fake prompter.
  bool Start();
  // Start on an empty store: the store outlives each test.
  bool StartEmpty();
  // The text of the last message shown, empty when none was.
  std::string LastMessage() const { return fake_.shown.empty() ? "" : fake_.shown.back().text; }
  // Handles window events until `done` answers true or a few seconds passed.
  static void PumpUntil(const std::function<bool()>& done);
  // Sends the menu command `id` to the main window, as a click would.
  void Command(int id);
  std::string Log() const { return log_.str(); }

  std::filesystem::path dir_;
  std::filesystem::path oldDir_;
  std::ostringstream log_;
  ScriptedPrompter fake_;
};
