#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/Autoplay.h"
#include "gameplay_fixture.h"

TEST_F(GamePlayTest, AutoplayWinsTheFirstThreeLevelsOnAFreshInstall) {
  app::AutoplayOptions options;
  options.levels = 3;
  options.seed = 1;
  const app::AutoplayReport report = app::PlayLevels(options);
  EXPECT_EQ(report.levelsPlayed, 3);
  EXPECT_EQ(report.levelsWon, 3);
  EXPECT_EQ(report.levelsLost, 0);
  EXPECT_GT(report.coins, 0);
  EXPECT_EQ(report.highestLevel, 4);
  EXPECT_EQ(report.scenes, (std::vector<std::string>{"GamePlay", "GamePlay", "GamePlay", "GamePlay"}));
  std::cerr << app::ToJson(report) << "\n";
}
