/*
 * Draws a fresh robot count on each call.
 */
#include "progress/LevelEnemies.h"

#include "platform/engine/Random.h"

// Integer division: level 7 gives 3 + 2 plus 1 or 2, so 6 or 7.
int EnemiesOfLevel(int levelNumber) { return levelNumber / 2 + 2 + engine::Random::Range(1, 3); }
