/*
 * Changes the stored coin balance by a read, a clamped addition and a write.
 */
#include "front_end/CoinBalance.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/storage/Prefs.h"
#include "progress/PrefKeys.h"

namespace front_end {

void AddToTotalCoins(int amount) {
  // Widened before adding, so 2147483647 + 1 is exactly 2147483648 and then clamps to 2147483647.
  const std::int64_t sum = std::int64_t{storage::PlayerPrefs::GetInt(PrefKeys::kTotalCoins)} + amount;
  const std::int64_t clamped =
      std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  storage::PlayerPrefs::SetInt(PrefKeys::kTotalCoins, static_cast<int>(clamped));
}

}  // namespace front_end
