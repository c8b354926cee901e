// Settings: what the program keeps between runs in the settings file: the
// starting capacities of the vocabulary and of the ternary base, whether
// they are kept fixed, and the startup macro with its switch.
//
// File format: the first line holds the vocabulary capacity, the ternary
// capacity and the switch (1 or 0), separated by blanks; then the macro
// path in String's stream form (length, ':', characters). Fixed capacities
// are marked by a line "fixed capacities" after the path, where readers of
// the four values alone stop reading, so files stay readable both ways.
// Reading takes the values it can and keeps the record's values for the
// rest.
#pragma once

#include "SafeFile.h"
#include "String.h"

// The starting capacity of both arrays when nothing else is said.
constexpr int defaultCapacity = 250;
// The largest capacities the settings and norek's options accept. The
// vocabulary must stay below the first packed token value; both bounds keep
// the arrays within a few hundred megabytes.
constexpr int maxVocabCapacity = 16000000;
constexpr int maxTernaryCapacity = 50000000;

struct Settings {
  int vocabCapacity = defaultCapacity;    // entries of the vocabulary at start
  int ternaryCapacity = defaultCapacity;  // tuples of the ternary base at start
  bool runStartupMacro = false;
  String startupMacro;  // path of the startup macro file
  // Off: both arrays grow past their starting capacities as the store
  // fills. On: they stay at them, and a full array stops the command.
  bool fixedCapacities = false;
};

// The settings file, in the working directory.
constexpr const char* settingsFileName = "norek_settings.txt";
// The line that marks fixed capacities in the settings file.
constexpr const char* fixedCapacitiesMark = "fixed capacities";

// Fills `s` from the file at `path`; does nothing and answers false when it
// cannot be opened, else answers true.
// Reads the capacities and the switch as decimal numbers. A capacity above
// its maximum (however large) becomes the maximum; one that is 0, negative,
// missing or no number is not taken: the capacity becomes defaultCapacity.
// Each value not taken is logged with the file's name. A switch other than
// 0 or 1 is not taken. Reading stops at the first value that is no number;
// the values after it keep their previous contents, except the macro path,
// which is empty whenever its part of the file is missing or broken, and
// the fixed mark, which is off unless the file has it.
bool ReadSettings(Settings& s, const char* path = settingsFileName);

// Writes the record to the log:
// "\nCurrent settings are:\n", "...capacities: vocabulary: <v>, ternary
// base: <t>\n", "...startup macro: <on|off>, file: <path>\n".
void PrintSettings(const Settings& s);

// Rewrites the file at `path` from `s` through the safe writer; the fixed
// mark is written only for fixed capacities, so such a file is the file
// of before. A failure is
// logged with its reason and returned; the file is then as it was.
FileWriteResult WriteSettings(const Settings& s, const char* path = settingsFileName);
