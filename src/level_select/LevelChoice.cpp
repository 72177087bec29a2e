/*
 * Sets up a level chosen by number: it notes the level in the carrier, reloads the saved record,
 * changes it and writes it back.
 */
#include "level_select/LevelChoice.h"

#include <algorithm>
#include <memory>

#include "level_select/EnvironmentSettings.h"
#include "progress/LevelEnemies.h"
#include "progress/MyGameManager.h"
#include "progress/SaveData.h"
#include "progress/SaveLoad.h"

void PrepareLevel(int level, bool unlock) {
  MyGameManager::Instance().CurrentLevel = level;
  SaveData::Instance = std::make_unique<SaveData>();
  // Loading must come before the changes below, or it would overwrite them.
  SaveLoad::LoadProgress();
  // Never lowers progress: choosing level 3 with 7 unlocked leaves 7.
  if (unlock) SaveData::Instance->Level = std::max(SaveData::Instance->Level, level);
  SaveData::Instance->EnvironmentIndex = EnvironmentSettings::PlayAreaOfLevel(level);
  SaveData::Instance->TotalNoOfEnemies = EnemiesOfLevel(level);
  SaveLoad::SaveProgress();
}
