#pragma once
// What the bot chose to do in its last frame of play, in words for its trace: where it was going
// and why, what it aimed at, and why it held its fire. A level that goes long without a kill is
// explained by it.
#include <string>

namespace app {

struct PilotChoice {
  /// Where the bot was going: "goes home", "fetches a medikit", "backs away", "waits at home", ...
  const char* going = "";
  bool target = false;  // it had a robot to fight
  bool hunter = false;  // that robot hunts the bot
  int metres = 0;       // from the bot's eye to the robot's chest
  bool inSight = false;
  /// Why it did not fire, or "" when it fired or had no target: "unseen", "far", "stray round", ...
  const char* holdsFire = "";
};

/// "waits at home, aims at a hunter 52 m off in sight, holds fire: out of range".
std::string Describe(const PilotChoice& choice);

}  // namespace app
