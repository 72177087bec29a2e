#pragma once
// Keeps count of what a session comes to (kills across levels, the last level's result) by
// looking at the game after every frame; recording and replay keep the same count.
#include "app/DemoFile.h"

class GameManager;

namespace app {

class DemoTally {
 public:
  /// After each frame.
  void Observe();
  /// The outcome so far; coins read from the preferences.
  DemoOutcome Outcome() const;

 private:
  long frames_ = 0;
  int kills_ = 0;
  int highestLevel_ = 0;
  std::string scene_;
  std::string result_;
  std::uint64_t world_ = 0;
  const GameManager* level_ = nullptr;  // the level whose kills are counted
  int levelKills_ = 0;
};

}  // namespace app
