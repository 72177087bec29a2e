#pragma once
// The coins a won level pays: 200 for each enemy of the level's target and each headshot. The won
// dialog (LevelCompleteStats) credits it once, when it first shows; this is the one place kills
// turn into coins.

/// Coins paid per enemy of the level's target and per headshot.
inline constexpr int kCoinsPerPoint = 200;

/// The reward for `headshots` and `target` enemies, held to the largest stored integer.
int LevelReward(int headshots, int target);
/// Adds LevelReward(headshots, target) to the balance and returns the reward.
int CreditLevelReward(int headshots, int target);
