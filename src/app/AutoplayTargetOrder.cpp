#include "app/AutoplayTargetOrder.h"

#include <algorithm>

namespace app {
namespace {

// Metres a robot counts as farther per degree the look must turn to it: a half turn takes the
// bot's look a second, in which a hunter 18 m nearer lands few more rounds.
constexpr float kTurnMetresPerDegree = 0.1f;
// Metres nearer another robot must be for the bot to turn to it from the one it aims at, or the
// share of its distance when that is less: turning from one to the next and back spends the time
// the aim needs to settle, but a hunter much nearer than a far one in the sights goes first.
constexpr float kLoyaltyMetres = 20.0f;
constexpr float kLoyaltyShare = 0.4f;
// Hunters come before standing robots (each kill sends one more standing robot to hunt), and
// those in sight before those behind cover.
constexpr float kHunterFirst = 1000.0f;
constexpr float kInSightFirst = 1000.0f;

}  // namespace

float TargetScore(const TargetView& robot) {
  float score = robot.metres + kTurnMetresPerDegree * std::clamp(robot.degreesOff, 0.0f, 180.0f);
  if (robot.hunting) score -= kHunterFirst + (robot.inSight ? kInSightFirst : 0.0f);
  if (robot.current) score -= std::min(kLoyaltyMetres, kLoyaltyShare * robot.metres);
  return score;
}

}  // namespace app
