// Command identifiers of the menu bar, the toolbar and the accelerators.
//
// The numbers lie above the range wxWidgets reserves for its standard
// identifiers and below the limit it puts on menu identifiers, so every menu
// event names exactly one of these commands.
#pragma once

namespace Cmd {
// File
constexpr int New = 10001;
constexpr int Open = 10002;
constexpr int Save = 10003;
constexpr int SaveAs = 10004;
constexpr int Sample = 10005;
constexpr int Import = 10006;
constexpr int Export = 10007;
constexpr int ConvertTable = 10008;
constexpr int RunMacro = 10009;
constexpr int LogDatabase = 10010;
constexpr int Print = 10011;
constexpr int PrintPreview = 10012;
constexpr int PrintSetup = 10013;
constexpr int RecentFile1 = 10014;  // the four recent-file entries follow on
constexpr int Exit = 10018;
// Edit
constexpr int Undo = 10019;
constexpr int Cut = 10020;
constexpr int Copy = 10021;
constexpr int Paste = 10022;
constexpr int SelectAll = 10038;  // numbered after the graph command
// Database
constexpr int Purge = 10023;
constexpr int Balance = 10024;
constexpr int PurgeDuplicates = 10025;
constexpr int Settings = 10026;
// Workbench
constexpr int NewOperandDialog = 10027;
constexpr int OperatorDialog = 10028;
constexpr int ScriptDialog = 10029;
// View
constexpr int Toolbar = 10030;
constexpr int StatusBar = 10031;
constexpr int GraphOfRelation = 10037;  // numbered after the pane keys
// Help
constexpr int Help = 10032;
constexpr int HelpIndex = 10033;
constexpr int About = 10034;
// Pane switching keys; the single view has no panes to switch between.
constexpr int NextPane = 10035;
constexpr int PrevPane = 10036;
}  // namespace Cmd
