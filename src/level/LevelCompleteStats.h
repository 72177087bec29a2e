#pragma once
// On the won dialog: when the dialog first shows, the level's result (headshots, time, kills)
// and its coin reward, which is credited then (CreditLevelReward).
#include "platform/engine/Component.h"

namespace ui {
class Text;
}
class GameManager;
class Timer;

class LevelCompleteStats : public engine::Component {
 public:
  /// Source of the headshot count.
  GameManager* gm = nullptr;
  /// Source of the time shown.
  Timer* timer = nullptr;
  /// The headshot bonus row, shown with the result.
  engine::GameObject* HeadshotRewardObj = nullptr;
  ui::Text* TimeText = nullptr;
  ui::Text* Kills = nullptr;
  ui::Text* HeadshotText = nullptr;
  /// Headshot multiplier label.
  ui::Text* HeadshotReward = nullptr;
  /// Coin reward label.
  ui::Text* RewardText = nullptr;

 protected:
  void Start() override;

 public:
  void ShowLevelCompleteStats();

 private:
  /// The coin reward of the level.
  int Reward = 0;
};
