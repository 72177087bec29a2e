#pragma once
// A fresh one-off scene per test, with time put back to full speed afterwards; with a fresh data
// directory and its preference store open, for the scenes that read the player's record.
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/storage/Prefs.h"
#include "storage_fixture.h"

namespace presentationtest {

inline engine::Scene& Build(const std::function<void(engine::Scene&)>& build) {
  engine::Engine::Reset();
  return engine::SceneManager::LoadImmediately("Test", build);
}

struct SceneTest : ::testing::Test {
  void TearDown() override {
    engine::Time::timeScale = 1.0f;
    engine::Engine::Reset();
  }
};

class SceneOnDataTest : public TempDataDirTest {
 protected:
  void SetUp() override {
    TempDataDirTest::SetUp();
    storage::PlayerPrefs::Open(dir_);
    engine::Engine::Reset();
  }
  void TearDown() override {
    engine::Time::timeScale = 1.0f;
    engine::Engine::Reset();
    TempDataDirTest::TearDown();
  }
};

}  // namespace presentationtest
