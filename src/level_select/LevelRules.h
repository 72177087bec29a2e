#pragma once
// The rules that set up a level before it is played: which play area it uses and how many
// robots it has. The level grid and the move to the next level both follow them.

namespace level_rules {

/// Levels are numbered 1 to this.
inline constexpr int kLastLevel = 500;

/// Play area of level `levelNumber` (1 or more): 1 jungle for levels 1-2, 5-6, ..., 2 sand for
/// levels 3-4, 7-8, ...
inline int PlayAreaOfLevel(int levelNumber) { return (levelNumber - 1) % 4 <= 1 ? 1 : 2; }

/// Robots of level `levelNumber`: half the number, plus 2, plus a random 1 or 2 (drawn from the
/// game's generator).
int EnemyCountOfLevel(int levelNumber);

}  // namespace level_rules
