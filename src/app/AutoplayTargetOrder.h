#pragma once
// Which robot the bot fights first. Only hunting robots shoot, and the nearer one with a line of
// fire lands the more of its rounds, so it goes first; the robot in the sights keeps them until
// another is clearly nearer, as turning from one to the next and back spends the time the aim
// needs to settle.

namespace app {

/// A robot as the bot sees it when it picks whom to fight.
struct TargetView {
  float metres = 0.0f;   // from the bot's eye to the robot's chest
  bool hunting = false;  // it hunts (and shoots) the bot
  bool inSight = false;  // a round from the bot could reach it (the target: a moment ago)
  bool current = false;  // the bot aims at it now
};

/// Lower fights sooner: hunters before standing robots, hunters in sight first, then the nearest.
float TargetScore(const TargetView& robot);

}  // namespace app
