// A fresh folder per test, removed afterwards; tests that touch files point the data folder here.
#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace test_support {

class TempDir {
 public:
  TempDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
    for (char& c : name)
      if (c == '/') c = '_';
    _path = std::filesystem::temp_directory_path() / ("boramoe-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
  }
  std::string path() const { return _path.string(); }
  std::string file(const std::string& name) const { return (_path / name).string(); }

 private:
  std::filesystem::path _path;
};

// Points BORAMOE_DATA_DIR at a temporary folder for the life of the object.
class ScopedDataDir {
 public:
  ScopedDataDir() { ::setenv("BORAMOE_DATA_DIR", _dir.path().c_str(), 1); }
  ~ScopedDataDir() { ::unsetenv("BORAMOE_DATA_DIR"); }
  std::string path() const { return _dir.path(); }
  std::string file(const std::string& name) const { return _dir.file(name); }

 private:
  TempDir _dir;
};

}  // namespace test_support
