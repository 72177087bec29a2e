#pragma once
// A fresh temporary data directory for each test, with the preference store and the analytics
// log closed around it so no test sees another's data; and a full disk to put under it.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/analytics/Analytics.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/SaveHealth.h"

class TempDataDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "steelfield-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    storage::PlayerPrefs::Close();
    analytics::Analytics::Shutdown();
    storage::SaveHealth::Reset();
    ASSERT_TRUE(storage::SetPersistentDataPath(dir_));
  }

  void TearDown() override {
    storage::PlayerPrefs::Close();
    analytics::Analytics::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  std::string PathOf(std::string_view name) const { return storage::JoinPath(dir_, name); }

  std::string dir_;
};

// Every write fails, as writes to /dev/full do; everything else reaches the real file system.
class FullDisk final : public storage::FileSystem {
 public:
  int OpenForWrite(const std::string& path, int* fd) override { return real().OpenForWrite(path, fd); }
  int Write(int, std::string_view, std::size_t* written) override {
    *written = 0;
    return ENOSPC;
  }
  int Sync(int fd) override { return real().Sync(fd); }
  int Close(int fd) override { return real().Close(fd); }
  int Rename(const std::string& from, const std::string& to) override { return real().Rename(from, to); }
  int SyncDirectory(const std::string& dir) override { return real().SyncDirectory(dir); }
  int Unlink(const std::string& path) override { return real().Unlink(path); }

 private:
  static storage::FileSystem& real() { return storage::PosixFileSystem(); }
};
