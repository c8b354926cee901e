/*
 * Finds and opens the per-user settings file and keeps the recent-file list in it, entering the
 * list's group only for the length of each call.
 */
#include "AppConfig.h"

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/utils.h>

namespace {
constexpr const char* kRecentGroup = "/Recent File List";
}  // namespace

wxString SettingsFilePath() {
  wxString base;
  // An empty XDG_CONFIG_HOME counts as unset; with home /home/u the path becomes
  // /home/u/.config/Marovista Consulting Database Software/NorekDB.conf.
  if (!wxGetEnv("XDG_CONFIG_HOME", &base) || base.empty())
    base = wxFileName::GetHomeDir() + "/.config";
  wxFileName file(base, "NorekDB.conf");
  file.AppendDir(kRegistryKey);
  return file.GetFullPath();
}

std::unique_ptr<wxConfigBase> OpenAppConfig() {
  const wxFileName file(SettingsFilePath());
  file.Mkdir(wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
  return std::make_unique<wxFileConfig>(kAppTitle, kRegistryKey, file.GetFullPath(), wxEmptyString,
                                        wxCONFIG_USE_LOCAL_FILE);
}

void LoadRecentFiles(wxFileHistory& history, wxConfigBase& config) {
  // The trailing '/' makes the whole string a group rather than a group plus entry name; the
  // changer restores the old path on leaving scope.
  wxConfigPathChanger group(&config, wxString(kRecentGroup) + "/");
  history.Load(config);
}

void SaveRecentFiles(wxFileHistory& history, wxConfigBase& config) {
  wxConfigPathChanger group(&config, wxString(kRecentGroup) + "/");
  history.Save(config);
  config.Flush();
}
