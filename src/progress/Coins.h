#pragma once
// The coin balance under "TotalCoins" and the one place it changes: the level's reward, the
// free-coins button and the store all go through here. It stays within 0 .. the largest stored
// integer, so no reward wraps a rich balance round and no purchase overdraws it.
#include <cstdint>

/// The balance. A negative stored one (which no rule writes, but a damaged or hand-edited store
/// can hold) reads as 0, with a log line.
int CoinBalance();
/// Adds `amount` (a negative amount adds nothing), saturating at the largest stored integer;
/// returns the new balance.
int AddCoins(std::int64_t amount);
/// Takes `price` (a negative price is free) when the balance covers it; false, and the balance
/// untouched, when it does not.
bool SpendCoins(std::int64_t price);
