// temp_folder.h: a private folder for a test that writes files, made under the test temp
// folder, optionally the working directory while it lives, and removed with all it holds.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

class TempFolder {
 public:
  enum class Enter { No, Yes };

  // ctest runs tests side by side in one build tree, so every folder has a name of its own.
  explicit TempFolder(const char* prefix, Enter enter = Enter::No) {
    std::string pattern = ::testing::TempDir() + prefix + "-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) {
      ADD_FAILURE() << "cannot make a folder from " << pattern;
      return;
    }
    path_ = name.data();
    if (enter == Enter::Yes) {
      std::error_code error;
      old_ = std::filesystem::current_path(error);
      std::filesystem::current_path(path_, error);
      if (error) {
        ADD_FAILURE() << "cannot enter " << path_;
        old_.clear();
      }
    }
  }
  ~TempFolder() {
    std::error_code error;
    if (!old_.empty()) {
      std::filesystem::current_path(old_, error);
      EXPECT_FALSE(error) << "cannot go back to " << old_;
    }
    if (!path_.empty()) std::filesystem::remove_all(path_, error);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string Path(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
  std::filesystem::path old_;
};
