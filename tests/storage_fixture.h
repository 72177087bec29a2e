#pragma once
// A fresh temporary data directory for each test, with the preference store and the analytics
// log closed around it so no test sees another's data.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/analytics/Analytics.h"
#include "platform/storage/DataDir.h"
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
