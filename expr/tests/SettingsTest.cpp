// The settings file: writing and reading it back, the report in the log and
// files that can be read only in part.
#include "Settings.h"

#include <string>

#include "ExprTestSupport.h"

namespace {

// The four values these tests compare; fixedCapacities is checked separately.
struct Values {
  int vocab;
  int ternary;
  bool run;
  std::string macro;
  bool operator==(const Values& o) const {
    return vocab == o.vocab && ternary == o.ternary && run == o.run && macro == o.macro;
  }
};

// Used by gtest to print both sides when an expectation fails.
std::ostream& operator<<(std::ostream& os, const Values& v) {
  return os << v.vocab << ' ' << v.ternary << ' ' << v.run << " '" << v.macro << "'";
}

// Copies startupMacro into a std::string so that the values compare by content.
Values Of(const Settings& s) {
  return {s.vocabCapacity, s.ternaryCapacity, s.runStartupMacro, std::string(s.startupMacro)};
}

class SettingsTest : public ExprTest {
 protected:
  // Opens `content` as a path and returns the file's bytes, or an empty string when the file
  // cannot be opened.
  std::string Read(const std::string& content) const {
    std::ifstream in(content);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The file is placed in the test's own folder, so tests never share it.
  std::string File() const { return (dir / "norek_settings.txt").string(); }
  std::string FileText() const { return Read(File()); }
};

TEST_F(SettingsTest, DefaultsWithoutAFile) {
  Settings s;
  ReadSettings(s, File().c_str());
  // With no file, every value keeps its Settings default: capacities 250, macro off and an empty
  // path.
  EXPECT_EQ(Of(s), (Values{250, 250, false, ""}));
}

TEST_F(SettingsTest, WriteAndReadBack) {
  Settings s;
  s.vocabCapacity = 100;
  s.ternaryCapacity = 120;
  s.runStartupMacro = true;
  s.startupMacro = " my macros/go now.txt";
  WriteSettings(s, File().c_str());
  // The first line holds both capacities and the run flag; the path follows its length and a ':',
  // and 21 counts the leading blank, so the path's blanks survive reading.
  EXPECT_EQ(FileText(), "100 120 1\n21: my macros/go now.txt");
  Settings t;
  ReadSettings(t, File().c_str());
  EXPECT_EQ(Of(t), Of(s));
  Settings d;
  WriteSettings(d, File().c_str());
  EXPECT_EQ(FileText(), "250 250 0\n0:");
}

// A settings file that cannot be written is reported in the log and keeps
// its old content.
TEST_F(SettingsTest, FailedWriteKeepsTheOldFileAndIsLogged) {
  Settings s;
  s.vocabCapacity = 100;
  ASSERT_TRUE(WriteSettings(s, File().c_str()));
  const std::string old = FileText();
  // The folder 'no' does not exist, so opening fails, and the log line gives the path and the
  // system's message.
  const std::string missing = (dir / "no" / "norek_settings.txt").string();
  TestLog().str("");
  const FileWriteResult r = WriteSettings(Settings(), missing.c_str());
  EXPECT_FALSE(r);
  EXPECT_EQ(Log(), "Error writing settings file '" + missing + "': No such file or directory\n");
  EXPECT_EQ(FileText(), old);
}

TEST_F(SettingsTest, ReportInTheLog) {
  PrintSettings(Settings{});
  EXPECT_EQ(Log(),
            "\nCurrent settings are:\n...capacities: vocabulary: 250, ternary base: 250\n"
            "...startup macro: off, file: \n");
  TestLog().str("");
  Settings s;
  s.vocabCapacity = 7;
  s.runStartupMacro = true;
  s.startupMacro = "c:\\m\\go.txt";
  PrintSettings(s);
  EXPECT_EQ(Log(),
            "\nCurrent settings are:\n...capacities: vocabulary: 7, ternary base: 250\n"
            "...startup macro: on, file: c:\\m\\go.txt\n");
}

// Fixed capacities are marked after the macro path, where the four values
// end: a file without the mark is the file of before and grows the store.
TEST_F(SettingsTest, FixedCapacitiesAreMarkedAfterTheMacroPath) {
  Settings s;
  s.vocabCapacity = 100;
  s.ternaryCapacity = 20000;
  s.startupMacro = "a.txt";
  s.fixedCapacities = true;
  WriteSettings(s, File().c_str());
  // The mark is a third line, written only when fixedCapacities is set.
  EXPECT_EQ(FileText(), "100 20000 0\n5:a.txt\nfixed capacities\n");
  Settings t;
  ReadSettings(t, File().c_str());
  EXPECT_EQ(Of(t), Of(s));
  EXPECT_TRUE(t.fixedCapacities);
  // None of these has a whole 'fixed capacities' line after the path: one has no mark, one ends
  // with the path, and one has the word run on after the path; reading clears the preset true in
  // each.
  for (const char* before : {"250 250 0\n0:", "100 120 1\n5:a.txt", "100 120 1\n5:a.txtfixed"}) {
    WriteFile("norek_settings.txt", before);
    Settings u;
    u.fixedCapacities = true;
    ReadSettings(u, File().c_str());
    EXPECT_FALSE(u.fixedCapacities) << before;
  }
  // CR LF line ends around the mark are accepted.
  WriteFile("norek_settings.txt", "250 250 0\r\n0:\r\nfixed capacities\r\n");
  Settings w;
  ReadSettings(w, File().c_str());
  EXPECT_TRUE(w.fixedCapacities);
}

// A capacity that is not taken is named in the log with the file.
TEST_F(SettingsTest, CapacitiesNotTakenAreLoggedWithTheFile) {
  // 0 and -3 are both rejected and replaced by 250, with one log line for each capacity.
  WriteFile("norek_settings.txt", "0 -3 0\n0:");
  Settings s;
  TestLog().str("");
  ReadSettings(s, File().c_str());
  EXPECT_EQ(Log(), "Settings file '" + File() +
                       "': vocabulary capacity 0 not taken, the default starting capacity 250 "
                       "used instead\nSettings file '" +
                       File() +
                       "': ternary base capacity -3 not taken, the default starting capacity "
                       "250 used instead\n");
  // A capacity that is not a number is reported as missing or unreadable.
  WriteFile("norek_settings.txt", "x 300 0\n0:");
  TestLog().str("");
  ReadSettings(s, File().c_str());
  EXPECT_NE(Log().find("': vocabulary capacity missing or unreadable not taken"), std::string::npos)
      << Log();
  WriteFile("norek_settings.txt", "300 400 0\n0:");
  TestLog().str("");
  ReadSettings(s, File().c_str());
  // Capacities that are taken log nothing.
  EXPECT_EQ(Log(), "");
}

struct FileCase {
  std::string content;
  Values expected;
};

class SettingsFiles : public SettingsTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(SettingsFiles, GiveTheValuesThatCanBeRead) {
  WriteFile("norek_settings.txt", GetParam().content);
  // The record holds other values before, to see which ones are kept.
  Settings s;
  s.vocabCapacity = 10;
  s.ternaryCapacity = 20;
  s.runStartupMacro = true;
  s.startupMacro = "previous";
  ReadSettings(s, File().c_str());
  EXPECT_EQ(Of(s), GetParam().expected);
}

// Bad capacities fall back to 250 and over-large ones are capped at 16000000 and 50000000. A
// capacity that is not a number ends reading there, so the run flag keeps its earlier value. The
// path is empty unless its length prefix can be read and matches the bytes that follow, as 10:abc
// and 2000:abc show.
INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsFiles,
    ::testing::Values(FileCase{"1000 300 0\n0:", {1000, 300, false, ""}},
                      FileCase{"100 120 1\n5:a.txt", {100, 120, true, "a.txt"}},
                      FileCase{"250 250 1\n11:c:\\m\\go.txt", {250, 250, true, "c:\\m\\go.txt"}},
                      FileCase{"100 120 0\r\n3:abc", {100, 120, false, "abc"}},
                      FileCase{"  100\t120\n\n0 3:abc", {100, 120, false, "abc"}},
                      FileCase{"", {250, 250, true, ""}}, FileCase{"garbage", {250, 250, true, ""}},
                      FileCase{std::string("\0\xff\x01 12", 6), {250, 250, true, ""}},
                      FileCase{"-5 -7 0\n3:abc", {250, 250, false, "abc"}},
                      FileCase{"+5 0 0\n0:", {5, 250, false, ""}},
                      FileCase{"99999999999999999999999 123456789012 0\n0:",
                               {16000000, 50000000, false, ""}},
                      FileCase{"100 abc 0\n3:abc", {100, 250, true, ""}},
                      FileCase{"100 120 2\n3:abc", {100, 120, true, ""}},
                      FileCase{"100 120 0", {100, 120, false, ""}},
                      FileCase{"100 120 0\n10:abc", {100, 120, false, ""}},
                      FileCase{"100 120 0\n2000:abc", {100, 120, false, ""}},
                      FileCase{"100 120 0\n-3:abc", {100, 120, false, ""}},
                      FileCase{"100 120 0\nx:abc", {100, 120, false, ""}},
                      FileCase{"100 120 0\n3", {100, 120, false, ""}}));

}  // namespace
