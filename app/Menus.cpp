/*
 * Builds the main window's menu bar and toolbar and the accelerator entries that have no menu
 * item. Each standard command keeps one string holding its status-bar prompt and, after a '\n',
 * its tool tip; PromptOf and TipOf split it, so a menu item and its toolbar button show the same
 * text. Menu keys are written after a '\t' in the item labels, from which wxWidgets makes the
 * accelerators; the remaining keys are listed once in ExtraAcceleratorEntries.
 */
#include "Menus.h"

#include <wx/artprov.h>
#include <wx/toolbar.h>

#include "Commands.h"

namespace {

// Status-bar prompts of the standard commands; the part after '\n' is the
// tool tip of the toolbar button.
constexpr const char* kNewPrompt = "Create a new document\nNew";
constexpr const char* kOpenPrompt = "Open an existing document\nOpen";
constexpr const char* kSavePrompt = "Save the active document\nSave";
constexpr const char* kCutPrompt = "Cut the selection and put it on the Clipboard\nCut";
constexpr const char* kCopyPrompt = "Copy the selection and put it on the Clipboard\nCopy";
constexpr const char* kPastePrompt = "Insert Clipboard contents\nPaste";
constexpr const char* kPrintPrompt = "Print the active document\nPrint";
constexpr const char* kAboutPrompt =
    "Display program information, version number and copyright\nAbout";

// For kNewPrompt, PromptOf gives "Create a new document" and TipOf gives "New"; a string without
// '\n' gives the whole text as prompt and an empty tip.
wxString PromptOf(const char* prompt) { return wxString(prompt).BeforeFirst('\n'); }
wxString TipOf(const char* prompt) { return wxString(prompt).AfterFirst('\n'); }

wxMenu* FileMenu(RecentFileList& history) {
  auto* m = new wxMenu;
  m->Append(Cmd::New, "&New\tCtrl+N", PromptOf(kNewPrompt));
  m->Append(Cmd::Open, "&Open...\tCtrl+O", PromptOf(kOpenPrompt));
  m->Append(Cmd::Save, "&Save\tCtrl+S", PromptOf(kSavePrompt));
  m->Append(Cmd::SaveAs, "Save &As...", "Save the active document with a new name");
  m->AppendSeparator();
  m->Append(Cmd::Sample, "&Sample");
  m->Append(Cmd::Import, "&Import...\tCtrl+I");
  m->Append(Cmd::Export, "&Export...");
  m->Append(Cmd::ConvertTable, "Convert &table...");
  m->Append(Cmd::RunMacro, "Run &macro...");
  m->Append(Cmd::LogDatabase, "Log database");
  m->AppendSeparator();
  m->Append(Cmd::Print, "&Print...\tCtrl+P", PromptOf(kPrintPrompt));
  m->Append(Cmd::PrintPreview, "Print Pre&view", "Display full pages");
  m->Append(Cmd::PrintSetup, "P&rint Setup...", "Change the printer and printing options");
  m->Append(Cmd::Exit, "E&xit", "Quit the application; prompts to save documents");
  // UseMenu lets the history keep this menu in step as files are added later, and AddFilesToMenu
  // puts in the entries already loaded; every item, Exit included, is appended first, so Arrange
  // is given the finished menu.
  history.UseMenu(m);
  history.AddFilesToMenu(m);
  history.Arrange(*m);
  return m;
}

wxMenu* EditMenu() {
  auto* m = new wxMenu;
  m->Append(Cmd::Undo, "&Undo\tCtrl+Z", "Undo the last action");
  m->AppendSeparator();
  m->Append(Cmd::Cut, "Cu&t\tCtrl+X", PromptOf(kCutPrompt));
  m->Append(Cmd::Copy, "&Copy\tCtrl+C", PromptOf(kCopyPrompt));
  m->Append(Cmd::Paste, "&Paste\tCtrl+V", PromptOf(kPastePrompt));
  m->AppendSeparator();
  m->Append(Cmd::SelectAll, "Select &All\tCtrl+A", "Select every pair of the operand dialog");
  return m;
}

wxMenu* DatabaseMenu() {
  auto* m = new wxMenu;
  m->Append(Cmd::Purge, "&Purge");
  m->Append(Cmd::Balance, "&Balance");
  m->Append(Cmd::PurgeDuplicates, "Purge &duplicates");
  m->AppendSeparator();
  m->Append(Cmd::Settings, "Settings...");
  return m;
}

wxMenu* WorkbenchMenu() {
  auto* m = new wxMenu;
  m->Append(Cmd::NewOperandDialog, "New operand dialog");
  m->Append(Cmd::OperatorDialog, "Operator dialog");
  m->Append(Cmd::ScriptDialog, "Script dialog");
  return m;
}

wxMenu* ViewMenu() {
  auto* m = new wxMenu;
  // Check items: their tick comes from the frame's update-UI handlers, which ask whether each bar
  // is shown.
  m->AppendCheckItem(Cmd::Toolbar, "&Toolbar", "Show or hide the toolbar");
  m->AppendCheckItem(Cmd::StatusBar, "&Status Bar", "Show or hide the status bar");
  m->AppendSeparator();
  m->Append(Cmd::GraphOfRelation, "&Graph of relation",
            "Draw the relation of the active operand dialog as a graph");
  return m;
}

wxMenu* HelpMenu() {
  auto* m = new wxMenu;
  m->Append(Cmd::Help, "&Help...");
  m->Append(Cmd::HelpIndex, "Help &index...");
  m->AppendSeparator();
  m->Append(Cmd::About, "&About Norek...", PromptOf(kAboutPrompt));
  return m;
}

// This size must stay the same as the one given to SetToolBitmapSize in FillToolBar.
wxBitmap ToolBitmap(const wxArtID& art) {
  return wxArtProvider::GetBitmap(art, wxART_TOOLBAR, wxSize(16, 15));
}

}  // namespace

wxMenuBar* BuildMenuBar(RecentFileList& history) {
  auto* bar = new wxMenuBar;
  bar->Append(FileMenu(history), "&File");
  // The label must stay "&Edit": MenuKeys compares menu labels to that text to tell editing
  // commands.
  bar->Append(EditMenu(), "&Edit");
  bar->Append(DatabaseMenu(), "&Database");
  bar->Append(WorkbenchMenu(), "&Workbench");
  bar->Append(ViewMenu(), "&View");
  bar->Append(HelpMenu(), "&Help");
  return bar;
}

void FillToolBar(wxToolBar& toolbar) {
  toolbar.SetToolBitmapSize(wxSize(16, 15));
  const auto add = [&](int id, const wxArtID& art, const char* prompt) {
    // The tip serves as both label and short help; the long help, shown in the status bar, is the
    // prompt.
    toolbar.AddTool(id, TipOf(prompt), ToolBitmap(art), TipOf(prompt), wxITEM_NORMAL);
    toolbar.SetToolLongHelp(id, PromptOf(prompt));
  };
  add(Cmd::New, wxART_NEW, kNewPrompt);
  add(Cmd::Open, wxART_FILE_OPEN, kOpenPrompt);
  add(Cmd::Save, wxART_FILE_SAVE, kSavePrompt);
  toolbar.AddSeparator();
  add(Cmd::Cut, wxART_CUT, kCutPrompt);
  add(Cmd::Copy, wxART_COPY, kCopyPrompt);
  add(Cmd::Paste, wxART_PASTE, kPastePrompt);
  toolbar.AddSeparator();
  add(Cmd::Print, wxART_PRINT, kPrintPrompt);
  add(Cmd::About, wxART_HELP, kAboutPrompt);
  // Realize lays out the added tools; without it the toolbar shows none of them.
  toolbar.Realize();
}

// Each entry runs the same command as a menu item, so Ctrl+Insert and Ctrl+C both copy.
std::vector<wxAcceleratorEntry> ExtraAcceleratorEntries() {
  return {{wxACCEL_CTRL, WXK_INSERT, Cmd::Copy},   {wxACCEL_SHIFT, WXK_DELETE, Cmd::Cut},
          {wxACCEL_SHIFT, WXK_INSERT, Cmd::Paste}, {wxACCEL_ALT, WXK_BACK, Cmd::Undo},
          {wxACCEL_NORMAL, WXK_F6, Cmd::NextPane}, {wxACCEL_SHIFT, WXK_F6, Cmd::PrevPane}};
}

wxAcceleratorTable ExtraAccelerators() {
  const std::vector<wxAcceleratorEntry> entries = ExtraAcceleratorEntries();
  // Built from the same list, so the frame's table and the entries handed out one by one cannot
  // disagree.
  return wxAcceleratorTable(static_cast<int>(entries.size()), entries.data());
}
