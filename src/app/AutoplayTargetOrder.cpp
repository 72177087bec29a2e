#include "app/AutoplayTargetOrder.h"

#include <algorithm>

namespace app {
namespace {

// Metres nearer another robot must be for the bot to turn to it from the one it aims at, or the
// share of its distance when that is less: a hunter much nearer than a far one in the sights goes
// first.
constexpr float kLoyaltyMetres = 20.0f;
constexpr float kLoyaltyShare = 0.4f;
// Hunters come before standing robots (each kill sends one more standing robot to hunt), and
// those in sight before those behind cover.
constexpr float kHunterFirst = 1000.0f;
constexpr float kInSightFirst = 1000.0f;

}  // namespace

float TargetScore(const TargetView& robot) {
  float score = robot.metres;
  if (robot.hunting) score -= kHunterFirst + (robot.inSight ? kInSightFirst : 0.0f);
  if (robot.current) score -= std::min(kLoyaltyMetres, kLoyaltyShare * robot.metres);
  return score;
}

}  // namespace app
