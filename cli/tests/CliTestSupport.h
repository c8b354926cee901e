// Fixture of the end-to-end tests of the `norek` binary: every test runs it
// in a fresh folder of its own and gets its exit status and both output
// streams.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

struct NorekRun {
  int status;
  std::string out, err;
};

inline std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::string Quoted(const std::string& arg) {
  std::string q = "'";
  for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

class CliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    dir = fs::temp_directory_path() / ("norek_cli_" + std::to_string(::getpid()) + "_" + test);
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs norek in the test's folder with `args` and `input` on standard
  // input; `shell`, when given, is run by the same shell just before (to
  // set limits or traps).
  NorekRun Norek(const std::vector<std::string>& args, const std::string& input = "",
                 const std::string& shell = "") {
    Write("stdin.txt", input);
    std::string command = "cd " + Quoted(dir.string()) + " && ";
    if (!shell.empty()) command += shell + "; ";
    command += Quoted(NOREK_BINARY);
    for (const std::string& a : args) command += " " + Quoted(a);
    command += " <stdin.txt >stdout.txt 2>stderr.txt";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadAll(dir / "stdout.txt"),
            ReadAll(dir / "stderr.txt")};
  }

  std::string Write(const std::string& name, const std::string& content) {
    std::ofstream(dir / name, std::ios::binary) << content;
    return (dir / name).string();
  }

  fs::path dir;
};
