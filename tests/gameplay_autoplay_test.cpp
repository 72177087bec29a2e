#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/Autoplay.h"
#include "gameplay_fixture.h"
#include "platform/storage/Prefs.h"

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
  EXPECT_EQ(report.stuckRestarts, 0);
  EXPECT_EQ(report.scenes, (std::vector<std::string>{"GamePlay", "GamePlay", "GamePlay", "GamePlay"}));
  const auto json = nlohmann::ordered_json::parse(app::ToJson(report));
  std::vector<std::string> keys;
  for (const auto& item : json.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"levels_played", "levels_won", "levels_lost", "coins",
                                            "highest_level", "stuck_restarts", "save_errors", "scenes"}));
  EXPECT_EQ(json["save_errors"], 0);
  EXPECT_EQ(json["coins"], report.coins);
  // What the bot leaves behind is the real progress: the saved record and the coin balance.
  SaveData::Instance = std::make_unique<SaveData>();
  SaveLoad::LoadProgress();
  EXPECT_EQ(SaveData::Instance->Level, 4);
  EXPECT_EQ(storage::PlayerPrefs::GetInt("TotalCoins"), report.coins);
}
