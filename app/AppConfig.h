// Where the program keeps its per-user settings.
//
// The settings live in a wxFileConfig file "NorekDB.conf" in the folder
// "Marovista Consulting Database Software" under the user's configuration
// directory ($XDG_CONFIG_HOME, else ~/.config). The recent-file list is
// kept in its group "Recent File List".
#pragma once

#include <wx/config.h>
#include <wx/filehistory.h>

#include <memory>

constexpr const char* kRegistryKey = "Marovista Consulting Database Software";
constexpr const char* kAppTitle = "NorekDB";
constexpr int kRecentFiles = 4;

// The full path of the settings file.
wxString SettingsFilePath();

// Opens the settings file (creating its folder when needed).
std::unique_ptr<wxConfigBase> OpenAppConfig();

// Reads and writes the recent-file list of `config`.
void LoadRecentFiles(wxFileHistory& history, wxConfigBase& config);
void SaveRecentFiles(wxFileHistory& history, wxConfigBase& config);
