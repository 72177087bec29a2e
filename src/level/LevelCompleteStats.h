#pragma once
// On the won dialog: when the dialog first shows, the level's result (headshots, time, kills)
// and its coin reward, which is added to the balance.
#include "platform/engine/Component.h"

namespace audio {
class AudioSource;
}
namespace ui {
class Text;
}
class GameManager;
class Timer;

class LevelCompleteStats : public engine::Component {
 public:
  /// Coins paid per enemy of the level's target and per headshot.
  static constexpr int kCoinsPerPoint = 200;

  /// Source of the headshot count.
  GameManager* gm = nullptr;
  /// Source of the time shown.
  Timer* timer = nullptr;
  float time = 0.0f;  // not read
  /// The headshot bonus row, shown with the result.
  engine::GameObject* HeadshotRewardObj = nullptr;
  ui::Text* TimeText = nullptr;
  ui::Text* Kills = nullptr;
  ui::Text* HeadshotText = nullptr;
  /// Headshot multiplier label.
  ui::Text* HeadshotReward = nullptr;
  /// Coin reward label.
  ui::Text* RewardText = nullptr;
  float minutes = 0.0f;                         // not read
  float seconds = 0.0f;                         // not read
  audio::AudioSource* CoinsAddAudio = nullptr;  // not read

 protected:
  void Start() override;

 public:
  void ShowLevelCompleteStats();

 private:
  /// The coin reward of the level.
  int Reward = 0;
};
