// Settings: the four values the program keeps between runs in the settings
// file: the capacities of the vocabulary and of the ternary base, and the
// startup macro with its switch.
//
// File format: the first line holds the vocabulary capacity, the ternary
// capacity and the switch (1 or 0), separated by blanks; then the macro
// path in String's stream form (length, ':', characters). Reading takes the
// values it can and keeps the record's values for the rest.
#pragma once

#include "SafeFile.h"
#include "String.h"

struct Settings {
  int vocabCapacity = 250;    // entries of the vocabulary
  int ternaryCapacity = 250;  // tuples of the ternary base
  bool runStartupMacro = false;
  String startupMacro;  // path of the startup macro file
};

// The settings file, in the working directory.
constexpr const char* settingsFileName = "norek_settings.txt";
// The most a capacity read from the settings file can be.
constexpr int maxSettingsCapacity = 250;

// Fills `s` from the file at `path`; does nothing and answers false when it
// cannot be opened, else answers true.
// Reads the capacities and the switch as decimal numbers: a capacity above
// maxSettingsCapacity (however large) becomes maxSettingsCapacity, a
// negative one and a switch other than 0 or 1 are not taken. Reading stops
// at the first value that is no number; the values after it keep their
// previous contents, except the macro path, which is empty whenever its
// part of the file is missing or broken.
bool ReadSettings(Settings& s, const char* path = settingsFileName);

// Writes the record to the log:
// "\nCurrent settings are:\n", "...capacities: vocabulary: <v>, ternary
// base: <t>\n", "...startup macro: <on|off>, file: <path>\n".
void PrintSettings(const Settings& s);

// Rewrites the file at `path` from `s` through the safe writer. A failure is
// logged with its reason and returned; the file is then as it was.
FileWriteResult WriteSettings(const Settings& s, const char* path = settingsFileName);
