#pragma once
// Which robot the bot fights first. Only hunting robots shoot, and the nearer one with a line of
// fire lands the more of its rounds, so it goes first; but the look turns no faster than the
// stick allows, so a robot far round the view costs the time the turn takes, and the robot in the
// sights keeps them until another is clearly more pressing.

namespace app {

/// A robot as the bot sees it when it picks whom to fight.
struct TargetView {
  float metres = 0.0f;      // from the bot's eye to the robot's chest
  float degreesOff = 0.0f;  // between the bot's look and the robot
  bool hunting = false;     // it hunts (and shoots) the bot
  bool inSight = false;     // a round from the bot could reach it, or just could (see below)
  bool current = false;     // the bot aims at it now
};

/// Lower fights sooner: hunters before standing robots, hunters in sight first, then the nearest
/// counting the turn to it.
float TargetScore(const TargetView& robot);

}  // namespace app
