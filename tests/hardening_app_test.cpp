// The real steelfield binary under faults a player's machine can have: a second copy on the same
// data, a full disk under the bot, bad command lines, replays pointed at the player's data,
// hostile demo files, FIFOs where files belong, a recording killed, the desktop's quit signals.
// What it prints and how it exits are what a player, the bot or CI sees.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include "app/DemoFile.h"
#include "game_process.h"
#include "hardening_tmpfs.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/Json.h"
#include "platform/storage/Prefs.h"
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

  // Starts the game with `arguments` in the background, its output thrown away; Stop ends it.
  static pid_t Start(const std::string& arguments) {
    const std::string command =
        std::string("exec ") + STEELFIELD_BINARY + " " + arguments + " >/dev/null 2>&1";
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::execl("/bin/sh", "sh", "-c", command.c_str(), nullptr);
      ::_exit(127);
    }
    return pid;
  }
  // Sends `signal` and returns the exit code, or 128 + the signal that ended it.
  static int Stop(pid_t pid, int signal) {
    ::kill(pid, signal);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  // Waits until `path` has been written to at least once, then `more` beyond that.
  static void WaitForBytes(const std::string& path, std::chrono::milliseconds more) {
    for (int i = 0; i < 200 && (!fs::exists(path) || fs::file_size(path) == 0); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::this_thread::sleep_for(more);
  }
  // A short bot run recorded from a data directory of its own.
  std::string RecordShortDemo() const {
    const std::string demo = dir_ + "-short.demo";
    const GameRun bot = Game("--headless --autoplay --level 2 --frames 120 --seed 3 --record " + demo +
                             " --data-dir " + dir_ + "-recorded");
    EXPECT_EQ(bot.exitCode, 1) << bot.err;  // its frame bound ends the level early; the demo is kept
    fs::remove_all(dir_ + "-recorded");
    return demo;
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

// A replay runs on a private copy of the data its demo carries. Pointed at the player's own data
// it is refused, and that data is left exactly as it was (it used to be replaced by the demo's).
TEST_F(AppFaults, AReplayNeverWritesTheDataDirectoryItIsGiven) {
  ASSERT_EQ(Game("--headless --frames 10 --data-dir " + dir_).exitCode, 0);
  storage::PlayerPrefs::Open(dir_);
  storage::PlayerPrefs::SetInt("TotalCoins", 15800);
  storage::PlayerPrefs::Close();
  const std::string demo = RecordShortDemo();
  const auto before = Snapshot(dir_);
  for (const char* mode : {"--headless --play ", "--timedemo "}) {
    const GameRun run = Game(mode + demo + " --data-dir " + dir_);
    EXPECT_EQ(run.exitCode, 2) << mode << run.err;
    EXPECT_NE(run.err.find("drop --data-dir"), std::string::npos) << mode << run.err;
    EXPECT_EQ(Snapshot(dir_), before) << mode;
  }
  const GameRun replay = Game("--headless --play " + demo);
  EXPECT_EQ(replay.exitCode, 0) << replay.err;
  EXPECT_EQ(Snapshot(dir_), before);
  fs::remove(demo);
}

// An empty value is a slip, never "the default": an empty --data-dir used to open the player's
// own data, an empty --play to run headless for ever.
TEST_F(AppFaults, EmptyOptionValuesAreRefused) {
  const std::string home = PathOf("home");
  fs::create_directory(home);
  for (const char* option :
       {"--data-dir", "--play", "--timedemo", "--record", "--screenshot", "--scene", "--windowed"}) {
    const GameRun run = Game(std::string("--headless --frames 5 ") + option + " ''",
                             "HOME=" + home + " XDG_DATA_HOME= timeout -s KILL 20");
    EXPECT_EQ(run.exitCode, 2) << option << ": " << run.err;
    EXPECT_NE(run.err.find(option), std::string::npos) << option << ": " << run.err;
    EXPECT_NE(run.err.find("empty"), std::string::npos) << option << ": " << run.err;
  }
  EXPECT_TRUE(fs::is_empty(home)) << "the default data directory was made";
}

// A FIFO (or any special file) where the game expects a file is refused with its name at once,
// never opened so as to wait for a writer; in the data directory it is handled as a file that
// cannot be read, and left where it is.
TEST_F(AppFaults, SpecialFilesAreRefusedByNameAndNeverWaitedFor) {
  const std::string fifo = PathOf("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const std::string guard = "timeout -s KILL 30";
  for (const std::string& arguments : {"--headless --play " + fifo, "--timedemo " + fifo,
                                       "--headless --frames 5 --record " + fifo + " --data-dir " + dir_}) {
    const GameRun run = Game(arguments, guard);
    EXPECT_EQ(run.exitCode, 2) << arguments << ": " << run.err;
    EXPECT_NE(run.err.find(fifo), std::string::npos) << arguments << ": " << run.err;
    EXPECT_NE(run.err.find("not a regular file"), std::string::npos) << arguments << ": " << run.err;
  }
  for (const char* name : {"SavedGame.json", "analytics.jsonl", "prefs.sqlite3"}) {
    const std::string dir = PathOf(std::string("data-") + name);
    fs::create_directory(dir);
    const std::string path = storage::JoinPath(dir, name);
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    // The front end's first screens open the analytics log.
    const GameRun run = Game("--headless --frames 200 --data-dir " + dir, guard);
    EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 1)
        << name << " (exit " << run.exitCode << "): " << run.err;
    EXPECT_NE(run.err.find(path), std::string::npos) << name << ": " << run.err;
    EXPECT_NE(run.err.find("not a regular file"), std::string::npos) << name << ": " << run.err;
    EXPECT_TRUE(fs::is_fifo(path)) << name;
  }
}

// A demo file that announces more than it holds, or far more than a demo needs, is refused as too
// large without taking the machine's memory (a 40 MB file used to reach gigabytes and abort),
// and a frame of an hour is refused rather than slept through.
TEST_F(AppFaults, AHostileDemoIsRefusedWithoutTakingTheMachinesMemory) {
  app::DemoStart start;
  start.build = STEELFIELD_VERSION;
  const std::string path = PathOf("hostile.demo");
  std::string hour = app::DemoWriter(start).bytes() + '\x01';
  const float seconds = 3600.0f;
  hour.append(reinterpret_cast<const char*>(&seconds), 4);
  std::ofstream(path, std::ios::binary) << hour << '\0' << '\x02' << std::string(7, '\0');
  const GameRun slow = Game("--headless --play " + path, "timeout -s KILL 30");
  EXPECT_EQ(slow.exitCode, 2) << slow.err;
  EXPECT_NE(slow.err.find("a frame's time"), std::string::npos) << slow.err;

#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
#else
  // One frame of 40 million pauses: a byte each on disk, a hundred once read.
  constexpr std::uint32_t kPauses = 40'000'000;
  std::string flood = app::DemoWriter(start).bytes() + '\0';
  for (std::uint32_t n = kPauses;; n >>= 7) {
    flood += static_cast<char>(n >= 0x80 ? (n & 0x7f) | 0x80 : n);
    if (n < 0x80) break;
  }
  flood.append(kPauses, static_cast<char>(input::kTapEventKinds));
  std::ofstream(path, std::ios::binary) << flood << '\x02' << std::string(7, '\0');
  for (const char* limit : {"", "ulimit -v 1500000;"}) {  // a machine's memory, and a small one
    const GameRun run = Game("--headless --play " + path, limit);
    EXPECT_EQ(run.exitCode, 2) << limit << run.err;
    EXPECT_NE(run.err.find("demo too large"), std::string::npos) << limit << run.err;
  }
#endif
}

// --record makes its file as the game starts, so a path that cannot take it ends the game at
// once; frames reach the file as they are played, so a recording whose game was killed replays
// to its last whole frame and says where it was cut (it used to leave no file at all).
TEST_F(AppFaults, ARecordingKilledMidwayReplaysToItsLastWholeFrame) {
  for (const std::string& bad : {PathOf("missing/run.demo"), dir_}) {
    const GameRun run = Game("--headless --frames 5 --record " + bad + " --data-dir " + dir_);
    EXPECT_EQ(run.exitCode, 2) << bad << ": " << run.err;
    EXPECT_NE(run.err.find(bad + ": the demo cannot be recorded there"), std::string::npos) << run.err;
  }
  const std::string demo = PathOf("killed.demo");
  const pid_t game =
      Start("--headless --autoplay --levels 50 --seed 8 --record " + demo + " --data-dir " + PathOf("data"));
  WaitForBytes(demo, std::chrono::milliseconds(2500));
  EXPECT_EQ(Stop(game, SIGKILL), 128 + SIGKILL);

  std::string error;
  const std::optional<app::Demo> cut = app::DecodeDemo(ReadFile(demo), error);
  ASSERT_TRUE(cut) << error;
  ASSERT_TRUE(cut->cutAtByte);
  EXPECT_GT(cut->frames.size(), 60u) << "more than a second of play is kept";
  const GameRun replay = Game("--headless --play " + demo);
  EXPECT_EQ(replay.exitCode, 0) << replay.err;
  EXPECT_NE(replay.err.find("The recording was cut at byte " + std::to_string(*cut->cutAtByte) +
                            ", after frame " + std::to_string(cut->frames.size())),
            std::string::npos)
      << replay.err;
  const auto outcome = storage::ParseJson(replay.out.substr(replay.out.rfind("{\"")));
  ASSERT_TRUE(outcome) << replay.out;
  EXPECT_EQ((*outcome)["frames"].get<std::size_t>(), cut->frames.size());
}

// A desktop's logout (SIGTERM) and Ctrl+C (SIGINT) end the game as its quit button does: a clean
// exit, the recording closed whole with its outcome, the data directory free for the next start.
TEST_F(AppFaults, QuitSignalsEndTheGameAsTheQuitButtonDoes) {
  for (const int signal : {SIGTERM, SIGINT}) {
    const std::string demo = PathOf("quit.demo"), data = PathOf("data-" + std::to_string(signal));
    const pid_t game = Start("--headless --scene GamePlay --record " + demo + " --data-dir " + data);
    WaitForBytes(demo, std::chrono::milliseconds(1000));
    EXPECT_EQ(Stop(game, signal), 0) << strsignal(signal);

    std::string error;
    const std::optional<app::Demo> recorded = app::DecodeDemo(ReadFile(demo), error);
    ASSERT_TRUE(recorded) << error;
    EXPECT_FALSE(recorded->cutAtByte) << strsignal(signal);
    EXPECT_EQ(recorded->outcome.frames, static_cast<long>(recorded->frames.size()));
    EXPECT_EQ(recorded->outcome.scene, "GamePlay");
    EXPECT_EQ(Game("--headless --frames 1 --data-dir " + data).exitCode, 0)
        << "the data directory is still locked";
  }
}

}  // namespace
