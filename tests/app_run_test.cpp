// Runs the real steelfield binary the way a player's machine would, on a fresh data directory.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <regex>
#include <string>

#include "game_process.h"
#include "platform/storage/Json.h"
#include "storage_fixture.h"

namespace {

// Adds nothing to its base. It gives these tests a suite name of their own, while dir_ comes from
// the base and keeps every run's save in the test's own directory.
class AppRun : public TempDataDirTest {};

}  // namespace

TEST_F(AppRun, HeadlessRunLeavesADigestGuardedSaveAndCatchesATamperedLevel) {
  const std::string args = "--headless --frames 120 --data-dir " + dir_;
  RunResult first = RunGame(args);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  const std::string save = ReadFile(PathOf("SavedGame.json"));
  EXPECT_TRUE(std::regex_search(save, std::regex("\"hashOfSaveData\": \"[0-9a-f]{64}\""))) << save;

  // Only the level changes. The stored digest stays as it was, so it no longer fits the text
  // around it.
  std::string tampered = std::regex_replace(save, std::regex("\"Level\": 1"), "\"Level\": 40");
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the second run opens the file.
  std::ofstream(PathOf("SavedGame.json")) << tampered;
  RunResult second = RunGame(args);
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_NE(second.output.find("Save file modification detected, Resetting your progress !"),
            std::string::npos);
  // The reset save must equal the first one byte for byte, so nothing that differs between two
  // fresh runs, such as a time stamp, may be written into it.
  EXPECT_EQ(ReadFile(PathOf("SavedGame.json")), save);
}

TEST_F(AppRun, VersionAndBadOptionsExitCleanly) {
  RunResult version = RunGame("--version");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_NE(version.output.find("steelfield"), std::string::npos);
  EXPECT_NE(RunGame("--frames -3").exitCode, 0);
}

TEST_F(AppRun, AutoplayTapsThroughTheFrontEndAndWinsTheFirstThreeLevels) {
  RunResult run = RunGame("--headless --autoplay --levels 3 --seed 1 --data-dir " + dir_);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The report is cut out from the last opening brace to the end, so it has to be the final output
  // and must hold no nested object. Without a brace, substr throws and the test fails.
  const std::string last = run.output.substr(run.output.rfind('{'));
  const storage::Json report = storage::Json::parse(last);
  EXPECT_EQ(report["levels_won"], 3) << last;
  EXPECT_GT(report["coins"].get<int>(), 0);
  // Three wins from level 1 leave level 4 as the highest, and the save checked below must agree.
  EXPECT_EQ(report["highest_level"], 4);
  const std::vector<std::string> scenes = report["scenes"];
  // Must stay fatal: the range below reads five entries from begin().
  ASSERT_GE(scenes.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(scenes.begin(), scenes.begin() + 5),
            (std::vector<std::string>{"Consent", "Splash", "Loading", "MainMenu", "GamePlay"}));
  EXPECT_NE(ReadFile(PathOf("SavedGame.json")).find("\"Level\": 4"), std::string::npos);
}

TEST_F(AppRun, AutoplayStoppedByItsFrameBoundSaysSoAndFails) {
  // The frame bound is far too small for 500 levels, so the run has to end on it, still print its
  // report and return 1.
  RunResult run = RunGame("--headless --autoplay --levels 500 --frames 600 --seed 1 --data-dir " + dir_);
  EXPECT_EQ(run.exitCode, 1) << run.output;
  const storage::Json report = storage::Json::parse(run.output.substr(run.output.rfind('{')));
  EXPECT_EQ(report["stopped"], "frames");
  EXPECT_LT(report["levels_played"].get<int>(), 500);
}

// The bot's play follows the game alone, not where its objects lie in memory: a run whose
// allocator reuses freed blocks in another order (glibc without its per-thread cache) plays the
// same to the last round. Twenty levels: a robot spawned where the bot's killed target had lain
// first swayed it in the twentieth. Other allocators ignore the setting, and the runs agree.
TEST_F(AppRun, TheBotPlaysTheSameWhereverTheAllocatorPutsItsObjects) {
  const std::string run = "--headless --autoplay --levels 20 --seed 5 --data-dir " + dir_;
  for (const char* sub : {"/cached", "/uncached"}) std::filesystem::create_directory(dir_ + sub);
  auto cached = std::async(std::launch::async, [&] { return RunGame(run + "/cached"); });
  auto uncached = std::async(std::launch::async, [&] {
    return RunGame(run + "/uncached", "GLIBC_TUNABLES=glibc.malloc.tcache_count=0");
  });
  const RunResult a = cached.get(), b = uncached.get();
  ASSERT_EQ(a.exitCode, 0) << a.output;
  ASSERT_EQ(b.exitCode, 0) << b.output;
  const storage::Json first = storage::Json::parse(a.output.substr(a.output.rfind('{')));
  const storage::Json second = storage::Json::parse(b.output.substr(b.output.rfind('{')));
  EXPECT_EQ(first["levels_won"], 20) << first.dump();
  EXPECT_EQ(first, second);
}

TEST_F(AppRun, ALevelStartedByNumberHasItsOwnRobotsAndArea) {
  RunResult run = RunGame("--headless --scene GamePlay --level 500 --frames 30 --seed 3 --data-dir " + dir_);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The level's figures are read back from the save, so the run must have written it by the time
  // it exits.
  const storage::Json save = storage::Json::parse(ReadFile(PathOf("SavedGame.json")));
  const int robots = save["TotalNoOfEnemies"];
  EXPECT_TRUE(robots == 253 || robots == 254) << robots;  // 500 / 2 + 2 + 1 or 2
  EXPECT_EQ(save["EnvironmentIndex"], 2) << "levels 499 and 500 are played in the sand";
  EXPECT_EQ(save["Level"], 1) << "starting a level by number unlocks nothing";
}

// The first scene is built while the window opens: it still reaches the screen first, and a scene
// that cannot be started ends the game, window or not.
TEST_F(AppRun, AWindowedStartShowsItsFirstSceneOrEndsWhenThereIsNone) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display for a window";
  struct Case {
    const char* scene;
    int exitCode;
    const char* says;
  };
  for (const Case& c : {Case{"MainMenu", 0, "Screenshot written to"},
                        Case{"NoSuchScene", 1, "There is no scene called 'NoSuchScene'"}}) {
    const std::string shot = PathOf("first.png");
    // Both cases use the same path. Without this the picture from the MainMenu run would still be
    // there when the NoSuchScene run is checked for having none.
    std::remove(shot.c_str());
    RunResult run = RunGame(std::string("--verbose --scene ") + c.scene + " --frames 1 --screenshot " + shot +
                            " --data-dir " + dir_);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    EXPECT_EQ(ReadFile(shot).empty(), c.exitCode != 0) << c.scene;
  }
}
