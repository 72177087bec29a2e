#pragma once
// The gameplay scene's per-level data; every value comes from the scene.
#include <string>
#include <vector>

#include "platform/engine/Component.h"

class LevelStats : public engine::Component {
 public:
  /// The level's time figure in seconds; the mission timer's slider runs up to it.
  float time = 0.0f;
  int pointsToWin = 0;
  std::vector<engine::GameObject*> animScene;
  std::vector<float> scenesTime;
  std::vector<engine::GameObject*> objectives;
  std::vector<engine::GameObject*> spawnPoints;
  std::vector<engine::GameObject*> Enemies;
  std::string missionText;
  int Reward = 0;
  int NoOfEnemies = 0;
  int Weapon = 0;
};
