#pragma once
// How many robots a level sends: the record's TotalNoOfEnemies for the level about to be played,
// set wherever the next level is chosen (the level grid, the next-level button, the bot).

/// Half the level number, plus 2, plus a random 1 or 2.
int EnemiesOfLevel(int levelNumber);
