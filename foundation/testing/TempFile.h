// TempFile: a file of the tests in a directory of its own, removed with the
// object (and the directory with it).
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "String.h"

class TempFile {
 public:
  explicit TempFile(const std::string& bytes = std::string(), const char* name = "file.txt") {
    static int serial = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("norek_test_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
    std::filesystem::create_directories(dir_);
    path_ = (dir_ / name).string();
    Write(bytes);
  }
  ~TempFile() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  void Write(const std::string& bytes) const {
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  const std::string& Path() const { return path_; }
  String Name() const { return String(path_.c_str()); }
  // A path in the same directory that does not exist.
  String Missing() const { return String((dir_ / "missing.hlp").string().c_str()); }

 private:
  std::filesystem::path dir_;
  std::string path_;
};
