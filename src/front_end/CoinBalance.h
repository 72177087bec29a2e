#pragma once
// The coin balance under "TotalCoins".

namespace front_end {

/// Adds `amount` to the balance, saturating at the limits of a stored integer so a large reward
/// never wraps a rich balance around to a negative one.
void AddToTotalCoins(int amount);

}  // namespace front_end
