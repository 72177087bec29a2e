#include "progress/Coins.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/storage/Prefs.h"
#include "progress/PrefKeys.h"

namespace {

constexpr std::int64_t kMaxBalance = std::numeric_limits<std::int32_t>::max();

void Store(std::int64_t balance) {
  storage::PlayerPrefs::SetInt(PrefKeys::kTotalCoins,
                               static_cast<int>(std::clamp<std::int64_t>(balance, 0, kMaxBalance)));
}

// The display reads the balance every frame: one line each time it turns negative, not per read.
bool negativeReported = false;

}  // namespace

int CoinBalance() {
  const int stored = storage::PlayerPrefs::GetInt(PrefKeys::kTotalCoins);
  negativeReported = negativeReported && stored < 0;
  if (stored >= 0) return stored;
  if (!negativeReported) {
    negativeReported = true;
    engine::Debug::LogWarning("coins: the stored balance " + std::to_string(stored) +
                              " is negative; it counts as 0");
  }
  return 0;
}

int AddCoins(std::int64_t amount) {
  // Held to the balance's range first, so the sum cannot overflow even in 64 bits.
  const std::int64_t added = std::clamp<std::int64_t>(amount, 0, kMaxBalance);
  const std::int64_t balance = std::min<std::int64_t>(CoinBalance() + added, kMaxBalance);
  Store(balance);
  return static_cast<int>(balance);
}

bool SpendCoins(std::int64_t price) {
  const std::int64_t balance = CoinBalance();
  price = std::max<std::int64_t>(price, 0);
  if (price > balance) return false;
  Store(balance - price);
  return true;
}
