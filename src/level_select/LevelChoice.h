#pragma once
// A level chosen by number, outside the level grid (the command line, the bot): set up as the
// grid sets up the level a player taps, so it plays with its own robots and area.

/// Stores `level` in the level carrier and gives the stored record that level's play area and
/// enemy count, saved before the gameplay scene loads. `unlock` also raises the highest unlocked
/// level to it, so that moving on from it unlocks the next.
void PrepareLevel(int level, bool unlock);
