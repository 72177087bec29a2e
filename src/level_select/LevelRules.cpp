/*
 * Works out a level's robot count, which may differ between calls because part of it is random.
 */
#include "level_select/LevelRules.h"

#include "platform/engine/Random.h"

namespace level_rules {

// Integer division drops the half: level 7 gives 3 + 2 + 1 or 2, so 6 or 7 robots.
int EnemyCountOfLevel(int levelNumber) { return levelNumber / 2 + 2 + engine::Random::Range(1, 3); }

}  // namespace level_rules
