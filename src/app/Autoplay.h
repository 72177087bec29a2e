#pragma once
// The autoplay bot: plays levels headless through the same input the player uses (the virtual
// sticks and buttons and the dialogs' buttons) and reports what happened.
#include <cstdint>
#include <string>
#include <vector>

#include "app/AutoplayLevelTrace.h"

namespace app {

struct AutoplayOptions {
  /// Levels to play (a lost level played again counts again).
  int levels = 1;
  /// Seed of the game's random generator.
  std::uint64_t seed = 0;
  /// Data directory for the save file and preferences; empty keeps the current one.
  std::string dataDir;
  /// Real seconds per frame; headless runs step this fixed amount as fast as they can.
  float frameSeconds = 1.0f / 60.0f;
  /// Gives up after this many frames in total (a stuck run still ends and reports); 0 gives
  /// the levels asked a budget that grows with their robots, far above what a sound run takes.
  long maxFrames = 0;
  /// Starts the gameplay scene at this level at once, unlocking it; 0: through the front end.
  int level = 0;
};

struct AutoplayReport {
  int levelsPlayed = 0;
  int levelsWon = 0;
  int levelsLost = 0;
  int coins = 0;
  int highestLevel = 0;
  /// Levels the bot restarted because it found no robot to kill.
  int stuckRestarts = 0;
  /// Writes of the player's progress that failed during the run (any makes the run fail).
  int saveErrors = 0;
  /// Rounds the bot fired and robots it killed, over every level played.
  int roundsFired = 0;
  int robotsKilled = 0;
  /// What each lost level came to, in the order played.
  std::vector<LostLevel> losses;
  /// What each level given up and restarted for want of a kill came to.
  std::vector<LostLevel> stuckLevels;
  /// Every scene loaded, in order.
  std::vector<std::string> scenes;
  /// Why the run ended: "levels" once the levels asked were played, "frames" when the frame
  /// bound ran out first, "quit" when the game was asked to quit (a signal) first.
  std::string stopped;
};

/// Plays `options.levels` levels and reports: from the launch through the front end when the
/// scene list holds "MainMenu" and no level is asked for, otherwise starting "GamePlay" at
/// `options.level` (or 1; an empty list gets the gameplay scene alone).
AutoplayReport PlayLevels(const AutoplayOptions& options);

/// Frames a run of `levels` levels from level `first` may take at most, `frameSeconds` each.
long FrameBudget(int first, int levels, float frameSeconds);

/// The report as one line of JSON:
/// {"levels_played":N,"levels_won":W,...,"stuck_restarts":R,"save_errors":E,"stopped":"levels","scenes":[...],
///  "rounds_fired":F,"robots_killed":K,"losses":[{"level":L,"fell":"shot",...,"events":[...]}],"stuck_levels":[...]}.
std::string ToJson(const AutoplayReport& report);

/// Plays, prints the report as the last line on stdout and returns the exit code: 0, or 1 when
/// any write of the player's progress failed or the frame bound ended the run early.
int RunAutoplay(const AutoplayOptions& options);

}  // namespace app
