/*
 * Loads the saved record, freezes game time and fills the result labels in one pass from Start.
 * Headshots and time come from the level's live components, while the kill figure and reward rest
 * on the saved enemy target.
 */
#include "level/LevelCompleteStats.h"

#include <cmath>
#include <string>

#include "level/GameManager.h"
#include "level/LevelReward.h"
#include "level/Timer.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"
#include "progress/SaveData.h"
#include "progress/SaveLoad.h"

namespace {

// A whole number without decimals, as the result labels show it.
std::string Whole(float value) { return std::to_string(static_cast<long long>(std::lround(value))); }

}  // namespace

void LevelCompleteStats::Start() {
  // The fresh record is loaded before the target is read from it below.
  SaveData::Instance = std::make_unique<SaveData>();
  SaveLoad::LoadProgress();
  engine::Time::timeScale = 0.0f;
  ShowLevelCompleteStats();
}

// Every call credits the coins again, so it must run once per win.
void LevelCompleteStats::ShowLevelCompleteStats() {
  engine::Debug::Log("Show level stats");
  const int headshots = gm ? gm->NoOfHeadShots : 0;
  const int target = SaveData::Instance->TotalNoOfEnemies;
  if (HeadshotText) HeadshotText->SetText("爆头    " + std::to_string(headshots));
  if (TimeText && timer) TimeText->SetText("时间     " + Whole(timer->minutes) + ":" + Whole(timer->seconds));
  if (Kills) Kills->SetText("击杀     " + std::to_string(target));
  if (HeadshotRewardObj) HeadshotRewardObj->SetActive(true);
  if (HeadshotReward) HeadshotReward->SetText(std::to_string(headshots) + "x");
  // With 3 headshots and a target of 5, this pays (3 + 5) * 200 = 1600 coins.
  Reward = CreditLevelReward(headshots, target);
  if (RewardText) RewardText->SetText(std::to_string(Reward));
}
