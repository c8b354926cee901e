/*
 * Implements the window test fixture and the free helpers Press and Store. SetUp works in a fresh
 * temporary folder per test, captures the log, empties the store at capacity 250, builds the frame
 * and NorekView, and installs the scripted prompter; it then pumps until the operator dialog
 * shows, since the start-up dialogs appear at the first paint. TearDown restores the store, log,
 * prompter and folder. The other helpers build the events wx would send for a menu command, button
 * press or list choice and process them synchronously on the target's handler, so whatever the
 * handlers post still needs Pump or PumpUntil.
 */
#include "WorkbenchFixture.h"

#include <unistd.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/utils.h>

#include <chrono>

#include "Environment.h"
#include "Group.h"
#include "Log.h"
#include "PairListCtrl.h"
#include "Prompter.h"

// The ASSERTs return only from this helper; the failure is recorded and the calling test goes on.
void Press(wxWindow& dialog, int id) {
  wxWindow* button = dialog.FindWindow(id);
  ASSERT_NE(button, nullptr) << id;
  ASSERT_TRUE(button->IsEnabled()) << id;
  wxCommandEvent e(wxEVT_BUTTON, id);
  e.SetEventObject(button);
  // Processed synchronously, so the button's handlers have run when Press returns.
  button->GetEventHandler()->ProcessEvent(e);
}

// Each pair becomes one triple of the encoded relation name, left member and right member, all
// encoded through the shared vocabulary.
void Store(const char* rel, const std::vector<std::pair<const char*, const char*>>& pairs) {
  for (const auto& [l, r] : pairs)
    env.ternary->Append(tuple{env.vocab->Encode(rel), env.vocab->Encode(l), env.vocab->Encode(r)});
}

void WorkbenchFixture::SetUp() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // The test name and process id keep the folders of different tests and of concurrent runs apart;
  // remove_all clears leftovers of an earlier run with the same name and pid.
  dir_ = std::filesystem::temp_directory_path() /
         (std::string("norek_wb_") + info->name() + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_);
  oldDir_ = std::filesystem::current_path();
  std::filesystem::current_path(dir_);
  RedirectLog(&log_);
  env.Empty();
  env.vocab->SetCapacity(250);
  env.ternary->SetCapacity(250);
  groupCounter = 0;
  frame_ = new wxFrame(nullptr, wxID_ANY, "Norek", wxPoint(kFrameX, kFrameY), wxSize(900, 640));
  view_ = new NorekView(frame_, doc_);
  view_->InitialUpdate();
  frame_->Show();
  // Installed before the first pump, so that any prompt raised while the start-up dialogs appear
  // goes to prompts_.
  SetPrompter(&prompts_);
  // The start-up dialogs are shown at the view's first paint.
  PumpUntil([&] { return view_->operatorDlg->IsShown(); });
  // Further passes let messages posted while the dialogs appeared be handled before the test
  // begins.
  Pump();
}

void WorkbenchFixture::TearDown() {
  // wx defers the deletion of a destroyed top-level window; ProcessIdle carries it out before the
  // prompter and the store are reset below.
  if (frame_) frame_->Destroy();
  wxTheApp->ProcessIdle();
  SetPrompter(nullptr);
  // The store goes back to its shipped state for the tests that follow.
  env.Empty();
  env.vocab->SetCapacity(250);
  env.ternary->SetCapacity(250);
  env.SetGrowth(false);
  RedirectLog(nullptr);
  std::filesystem::current_path(oldDir_);
  std::filesystem::remove_all(dir_);
}

void WorkbenchFixture::PumpUntil(const std::function<bool()>& done) {
  // Gives up after five seconds without failing, so callers check their condition again
  // afterwards.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done() && std::chrono::steady_clock::now() < end) {
    wxYield();
    wxTheApp->ProcessPendingEvents();
    wxMilliSleep(5);
  }
}

void WorkbenchFixture::Command(int id) {
  wxCommandEvent e(wxEVT_MENU, id);
  view_->GetEventHandler()->ProcessEvent(e);
}

bool WorkbenchFixture::Enabled(int id) {
  wxUpdateUIEvent e(id);
  view_->GetEventHandler()->ProcessEvent(e);
  // GetSetEnabled is false when no handler called Enable, so such a command counts as enabled.
  return !e.GetSetEnabled() || e.GetEnabled();
}

void WorkbenchFixture::Pump() {
  for (int i = 0; i < 5; ++i) {
    wxYield();
    wxTheApp->ProcessPendingEvents();
  }
}

std::vector<OperandDlg*> WorkbenchFixture::Operands() const {
  std::vector<OperandDlg*> out;
  for (List<OperData>::Iter it(view_->dialogs); !it.AtEnd(); it.Next())
    if (it.Get().id != 0) out.push_back(static_cast<OperandDlg*>(it.Get().dlg.get()));
  return out;
}

OperandDlg* WorkbenchFixture::OperandAt(int slot) const {
  for (OperandDlg* d : Operands())
    if (Offset(*d).x == slot) return d;
  return nullptr;
}

wxPoint WorkbenchFixture::Offset(const wxWindow& w) const {
  return w.GetPosition() - frame_->GetPosition();
}

namespace {

// SetStringSelection only changes the control. The event a user's choice would send is therefore
// built and processed by hand so that the dialog reacts. The ASSERT ends only this helper if
// `text` is not an item.
template <class Box>
void Select(Box& box, wxEventType type, const char* text) {
  ASSERT_TRUE(box.SetStringSelection(text)) << text;
  wxCommandEvent e(type, box.GetId());
  e.SetEventObject(&box);
  e.SetInt(box.GetSelection());
  e.SetString(text);
  box.GetEventHandler()->ProcessEvent(e);
}

}  // namespace

void WorkbenchFixture::ChooseConcrete(OperandDlg& d, const char* name) {
  auto* box = static_cast<wxComboBox*>(d.FindWindow(OperandDlg::idConcrete));
  // Sent before the selection, as opening the list would be, so whatever the dialog does on
  // drop-down has run before the choice.
  wxCommandEvent drop(wxEVT_COMBOBOX_DROPDOWN, box->GetId());
  drop.SetEventObject(box);
  box->GetEventHandler()->ProcessEvent(drop);
  Select(*box, wxEVT_COMBOBOX, name);
}

void WorkbenchFixture::ChooseAbstract(OperandDlg& d, const char* name) {
  Select(*static_cast<wxChoice*>(d.FindWindow(OperandDlg::idAbstract)), wxEVT_CHOICE, name);
}

void WorkbenchFixture::ChooseOperator(OperatorDlg& d, const char* name) {
  Select(*static_cast<wxChoice*>(d.FindWindow(OperatorDlg::idOperator)), wxEVT_CHOICE, name);
}

void WorkbenchFixture::ChooseFilter(OperatorDlg& d, const char* name) {
  Select(*static_cast<wxChoice*>(d.FindWindow(OperatorDlg::idFilter)), wxEVT_CHOICE, name);
}

WorkbenchFixture::Pairs WorkbenchFixture::Rows(const OperandDlg& d) {
  const std::size_t count = d.PairList().RowCount();
  Pairs out;
  for (unsigned row = 0; row < count; ++row)
    out.emplace_back(d.CellText(row, 0).utf8_string(), d.CellText(row, 1).utf8_string());
  return out;
}
