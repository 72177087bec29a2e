#include "level/LevelReward.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "progress/Coins.h"

int LevelReward(int headshots, int target) {
  // Worked out in 64 bits, so a huge target can neither wrap the reward nor make it negative.
  const std::int64_t points = std::max<std::int64_t>(std::int64_t{headshots} + target, 0);
  return static_cast<int>(
      std::min<std::int64_t>(points * kCoinsPerPoint, std::numeric_limits<std::int32_t>::max()));
}

int CreditLevelReward(int headshots, int target) {
  const int reward = LevelReward(headshots, target);
  AddCoins(reward);
  return reward;
}
