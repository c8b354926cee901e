#include "AppFixture.h"

#include <wx/checkbox.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

#include "Log.h"

AppFixture::AppFixture() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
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
  if (CMainFrame* frame = App().Frame()) frame->Destroy();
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

void Press(wxWindow& dlg, int id) {
  wxWindow* control = dlg.FindWindow(id);
  auto* check = dynamic_cast<wxCheckBox*>(control);
  wxCommandEvent press(check ? wxEVT_CHECKBOX : wxEVT_BUTTON, id);
  press.SetEventObject(control);
  if (check) press.SetInt(check->GetValue());
  control->GetEventHandler()->ProcessEvent(press);
}
