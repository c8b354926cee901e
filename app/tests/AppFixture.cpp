/*
 * Gives each window test its own folder in the system temporary folder and makes it the working
 * folder. It points XDG_CONFIG_HOME inside that folder and sends the log to a string. The
 * destructor destroys the main window and then undoes each of these steps in reverse. Start runs
 * the application's OnInit and only then installs the fake prompter. The free helpers act as a
 * person would, by sending events straight to a window's handler.
 */
#include "AppFixture.h"

#include <wx/checkbox.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

#include "Environment.h"
#include "Log.h"

AppFixture::AppFixture() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // The process id in the name keeps concurrent runs of one test apart, and remove_all clears
  // whatever an interrupted run left behind.
  dir_ = std::filesystem::temp_directory_path() /
         (std::string("norek_app_") + info->test_suite_name() + "_" + info->name() + "_" +
          std::to_string(::getpid()));
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_);
  oldDir_ = std::filesystem::current_path();
  std::filesystem::current_path(dir_);
  setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
  RedirectLog(&log_);
}

AppFixture::~AppFixture() {
  // Destroy only schedules the deletion. The idle pass deletes the window before the folder it may
  // still use is removed.
  if (MainFrame* frame = App().Frame()) frame->Destroy();
  wxTheApp->ProcessIdle();
  SetPrompter(nullptr);
  RedirectLog(nullptr);
  std::filesystem::current_path(oldDir_);
  std::filesystem::remove_all(dir_);
}

void AppFixture::WriteFile(const std::string& name, const std::string& text) {
  std::ofstream(dir_ / name, std::ios::binary) << text;
}

bool AppFixture::Start() {
  const bool ok = App().OnInit();
  SetPrompter(&fake_);
  return ok;
}

void AppFixture::PumpUntil(const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done() && std::chrono::steady_clock::now() < end) {
    wxYield();
    wxMilliSleep(10);
  }
}

void AppFixture::Command(int id) {
  wxCommandEvent event(wxEVT_MENU, id);
  event.SetEventObject(&Frame());
  Frame().GetEventHandler()->ProcessEvent(event);
}

bool ShownWindow(const wxString& title) {
  for (const wxWindow* w : wxTopLevelWindows)
    if (w->IsShown() && w->GetLabel().StartsWith(title)) return true;
  return false;
}

std::string ScrambledHelp() {
  std::string text = "#Intro Introduction\r\nFirst words.\r\n#Index Index\r\nAll topics.\r\n";
  // Each byte is negated modulo 256, as help files are stored; for example '#' (35) becomes 221.
  for (char& c : text) c = static_cast<char>(-static_cast<unsigned char>(c));
  return text;
}

bool AppFixture::StartEmpty() {
  if (!Start()) return false;
  env.Empty();
  return true;
}

void Press(wxWindow& dlg, int id) {
  wxWindow* control = dlg.FindWindow(id);
  auto* check = dynamic_cast<wxCheckBox*>(control);
  wxCommandEvent press(check ? wxEVT_CHECKBOX : wxEVT_BUTTON, id);
  press.SetEventObject(control);
  // A check box event carries the box's current value, so the box must be set first to send a
  // click that turns it on.
  if (check) press.SetInt(check->GetValue());
  control->GetEventHandler()->ProcessEvent(press);
}
