// The real steelfield binary under faults a player's machine can have: a second copy on the same
// data, a full disk under the bot, bad command lines. What it prints and how it exits are what a
// player, the bot or CI sees.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "hardening_tmpfs.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/Json.h"
#include "platform/storage/Prefs.h"
#include "game_process.h"
#include "storage_fixture.h"

namespace {

namespace fs = std::filesystem;

struct GameRun {
  int exitCode = -1;
  std::string out;
  std::string err;
  int errLines() const {
    int lines = 0;
    for (const char c : err) lines += c == '\n' ? 1 : 0;
    return lines;
  }
};

class AppFaults : public TempDataDirTest {
 protected:
  // Runs the game with `arguments` (after `prefix`, e.g. environment settings or xvfb-run),
  // stdout and stderr kept apart in files beside the data directory.
  GameRun Game(const std::string& arguments, const std::string& prefix = "") const {
    const std::string out = dir_ + ".out", err = dir_ + ".err";
    const std::string command =
        prefix + " " + STEELFIELD_BINARY + " " + arguments + " >" + out + " 2>" + err + " </dev/null";
    const int status = std::system(command.c_str());
    GameRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
    fs::remove(out);
    fs::remove(err);
    return run;
  }

  // Every file of `dir` with its bytes: what "nothing was touched" compares.
  static std::map<std::string, std::string> Snapshot(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir))
      files[entry.path().filename()] = ReadFile(entry.path());
    return files;
  }
};

TEST_F(AppFaults, ASecondCopyOnTheSameDataIsRefusedAndTouchesNothing) {
  ASSERT_EQ(Game("--headless --frames 10 --data-dir " + dir_).exitCode, 0);
  storage::PlayerPrefs::Open(dir_);
  storage::PlayerPrefs::SetInt("TotalCoins", 31600);  // what the copy already running has earned
  storage::PlayerPrefs::Close();
  std::string error;
  ASSERT_TRUE(storage::LockDataDirectory(dir_, error)) << error;  // this process is that copy
  const auto before = Snapshot(dir_);

  const GameRun second = Game("--headless --autoplay --levels 1 --data-dir " + dir_);
  EXPECT_NE(second.exitCode, 0);
  EXPECT_NE(second.err.find("already running with the data in " + dir_), std::string::npos) << second.err;
  EXPECT_EQ(second.out, "");
  EXPECT_EQ(Snapshot(dir_), before);
  storage::PlayerPrefs::Open(dir_);
  EXPECT_EQ(storage::PlayerPrefs::GetInt("TotalCoins"), 31600);
}

TEST_F(AppFaults, AutoplayOnAFullDiskReportsItsSaveErrorsAndFails) {
  SmallTmpfs disk("512k");
  if (!disk.mounted()) GTEST_SKIP() << "mounting a tmpfs is not permitted here";
  const std::string args = "--headless --autoplay --levels 1 --seed 1 --data-dir " + disk.dir();
  disk.FillUp();
  const GameRun full = Game(args);
  EXPECT_EQ(full.exitCode, 1) << full.err;
  EXPECT_NE(full.err.find("error: "), std::string::npos);
  const std::string report = full.out.substr(full.out.find_last_of('{'));
  const auto json = storage::ParseJson(full.out.substr(full.out.rfind("{\"")));
  ASSERT_TRUE(json) << full.out;
  EXPECT_GT((*json)["save_errors"].get<int>(), 0) << report;

  disk.Release();  // once there is room the same run is clean
  const GameRun roomy = Game(args);
  EXPECT_EQ(roomy.exitCode, 0) << roomy.err;
  const auto clean = storage::ParseJson(roomy.out.substr(roomy.out.rfind("{\"")));
  ASSERT_TRUE(clean) << roomy.out;
  EXPECT_EQ((*clean)["save_errors"].get<int>(), 0);
  EXPECT_EQ((*clean)["levels_won"].get<int>(), 1);
}

TEST_F(AppFaults, BadCommandLinesAreRefusedWithAPlainMessage) {
  const std::string file = PathOf("not-a-directory");
  std::ofstream(file) << "x";
  const struct {
    std::string arguments;
    std::string message;
  } cases[] = {
      {"--reset --autoplay", "--reset erases everything and exits; it goes with no other mode"},
      {"--reset --scene GamePlay", "--reset erases everything and exits; it goes with no other mode"},
      {"--headless --windowed 320x200x5", "--windowed takes a size such as 1280x720"},
      {"--headless --frames -1", "--frames"},
      {"--headless --frames 1 --data-dir " + file, "Not a directory"},
  };
  for (const auto& c : cases) {
    const GameRun run = Game(
        c.arguments + (c.arguments.find("--data-dir") == std::string::npos ? " --data-dir " + dir_ : ""));
    EXPECT_NE(run.exitCode, 0) << c.arguments;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << ": " << run.err;
    EXPECT_LT(run.err.size(), 300u) << c.arguments << ": " << run.err;
  }
  EXPECT_EQ(ReadFile(file), "x");
}

TEST_F(AppFaults, AMinuteOfPlayIsQuietUnlessVerbose) {
  const std::string args = "--scene GamePlay --frames 120 --data-dir " + dir_;
  const GameRun headless = Game("--headless " + args);
  ASSERT_EQ(headless.exitCode, 0) << headless.err;
  EXPECT_LT(headless.errLines(), 20) << headless.err;

  const GameRun verbose = Game("--headless --verbose " + args);
  EXPECT_NE(verbose.err.find("Bounds contain the point : "), std::string::npos);
  EXPECT_GT(verbose.errLines(), headless.errLines());

  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) return;
  // The X and GL client libraries keep a few allocations to the end; a sanitized build must not
  // count those as the game's leaks.
  const GameRun windowed = Game("--screenshot " + dir_ + "-shot.png " + args,
                                "ASAN_OPTIONS=detect_leaks=0 LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy "
                                "xvfb-run -a -s '-screen 0 1280x720x24'");
  fs::remove(dir_ + "-shot.png");
  EXPECT_EQ(windowed.exitCode, 0) << windowed.err;
  EXPECT_LT(windowed.errLines(), 20) << windowed.err;
}

}  // namespace
