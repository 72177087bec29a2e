// Faults between the save file, the preference store and the data directory that must never
// cost the player what they earned: files that cannot be read, files that were tampered with,
// symbolic links planted in the data directory, a purchase broken half-way, a busy store.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/SaveNotice.h"
#include "front_end/LockController.h"
#include "game_process.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/Debug.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/Files.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/PrefsDatabase.h"
#include "platform/storage/SaveHealth.h"
#include "platform/ui/Text.h"
#include "progress/SaveLoad.h"
#include "storage_fixture.h"

namespace {

namespace fs = std::filesystem;
using storage::PlayerPrefs;
using storage::SaveHealth;

// Tests look for this text both ways: present after an edited save, absent when the file merely
// cannot be read. If the loader's wording changed, the absence check would pass without proving
// anything; the tampering test is what would then fail.
constexpr const char* kWarning = "Save file modification detected, Resetting your progress !";

// Adds to the temporary data directory a sibling directory for link targets, and makes sure no
// write hook outlives a test.
class ProgressFaults : public TempDataDirTest {
 protected:
  void SetUp() override {
    TempDataDirTest::SetUp();
    outside_ = dir_ + "-outside";
    fs::create_directory(outside_);
  }
  void TearDown() override {
    // The hook is set through a static call, so it would go on refusing writes in later tests.
    // Clearing it here also covers a test that stopped early at a failed ASSERT.
    storage::PrefsDatabase::SetWriteHook({});
    TempDataDirTest::TearDown();
    // The error_code overload keeps a failed removal from throwing out of the tear-down.
    std::error_code ignored;
    fs::remove_all(outside_, ignored);
  }

  std::string SavePath() const { return PathOf("SavedGame.json"); }
  // Starts from a fresh record, as a new screen does, so a level seen afterwards came from the
  // file or from progress held in memory, not from the old instance.
  static void Load() {
    SaveData::Instance = std::make_unique<SaveData>();
    SaveLoad::LoadProgress();
  }
  // Changes only the level of the current record, so Load must have run first in the test.
  static void SaveLevel(int level) {
    SaveData::Instance->Level = level;
    SaveLoad::SaveProgress();
  }

  std::string outside_;  // where planted links point: never part of the data directory
};

TEST_F(ProgressFaults, ASaveFileThatCannotBeReadIsKeptAsItIsAndNeverWrittenOver) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
  };
  // Two ways for the path to be taken yet unreadable. A directory exists but has no text to read;
  // a dangling link has an entry, though a check that follows links reports nothing there.
  const Case cases[] = {
      {"directory", [](const std::string& path) { fs::create_directory(path); }},
      {"dangling-link", [this](const std::string& path) { fs::create_symlink(outside_ + "/gone", path); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(storage::SetPersistentDataPath(PathOf(c.name)));
    // Both cases share this state. Without the reset, the failures of the first could satisfy the
    // last two expectations of the second.
    SaveHealth::Reset();
    const std::string path = storage::JoinPath(PathOf(c.name), "SavedGame.json");
    c.make(path);
    // symlink_status does not follow the link, so a dangling one counts as a link and not as
    // missing. A save renamed over it would turn the type into a regular file.
    const auto before = fs::symlink_status(path).type();
    engine::LogCapture log;
    Load();
    EXPECT_FALSE(log.Contains(kWarning));
    EXPECT_TRUE(log.ContainsPrefix("The save file " + path + " cannot be read"));
    EXPECT_EQ(*SaveData::Instance, SaveData());  // plays on the defaults
    SaveLevel(7);
    Load();  // the next screen keeps the level won meanwhile, in memory
    EXPECT_EQ(SaveData::Instance->Level, 7);
    EXPECT_EQ(fs::symlink_status(path).type(), before);
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    EXPECT_TRUE(SaveHealth::ProgressUnsaved());
    EXPECT_GT(SaveHealth::writeFailures(), 0);
  }
}

TEST_F(ProgressFaults, ATamperedSaveIsMovedAsideNotDeleted) {
  Load();
  SaveLevel(3);
  std::string text = ReadFile(SavePath());
  // The ten characters replaced are exactly `"Level": 3`. The rest of the file stays as it was
  // saved, so the new level no longer agrees with it.
  text.replace(text.find("\"Level\": 3"), 10, "\"Level\": 40");
  std::ofstream(SavePath()) << text;
  engine::LogCapture log;
  Load();
  EXPECT_TRUE(log.Contains(kWarning));
  // 1 is the default level: neither the edited 40 nor the earlier 3 is taken.
  EXPECT_EQ(SaveData::Instance->Level, 1);
  int asides = 0;
  for (const auto& entry : fs::directory_iterator(dir_)) {
    if (entry.path().filename().string().starts_with("SavedGame.json.corrupt-")) {
      ++asides;
      EXPECT_EQ(ReadFile(entry.path()), text);
    }
  }
  EXPECT_EQ(asides, 1);
  // Loading once more after the reset must leave nothing waiting to be saved.
  Load();
  EXPECT_FALSE(SaveHealth::ProgressUnsaved());
}

TEST_F(ProgressFaults, FilesLinkedOutOfTheDataDirectoryAreReadButNeverWrittenThrough) {
  // A real save and store made elsewhere, then linked into a fresh data directory.
  ASSERT_TRUE(storage::SetPersistentDataPath(outside_));
  Load();
  SaveLevel(9);
  PlayerPrefs::SetInt("TotalCoins", 31600);
  PlayerPrefs::Close();
  // An empty target that exists, so an event written through the link would show up as content.
  std::ofstream(outside_ + "/events") << "";
  ASSERT_TRUE(storage::SetPersistentDataPath(dir_));
  for (const auto& [link, target] :
       {std::pair{"SavedGame.json", "SavedGame.json"}, std::pair{"prefs.sqlite3", "prefs.sqlite3"},
        std::pair{"analytics.jsonl", "events"}}) {
    fs::create_symlink(outside_ + "/" + target, PathOf(link));
  }
  // Taken after the store was closed and before anything is opened through the links, so any later
  // difference comes from the writes below.
  const std::string save = ReadFile(outside_ + "/SavedGame.json");
  const std::string store = ReadFile(outside_ + "/prefs.sqlite3");

  // False here means the store cannot take writes, not that it has no values to read.
  EXPECT_FALSE(PlayerPrefs::Open(dir_));
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 31600);  // the player still sees what they have
  Load();
  EXPECT_EQ(SaveData::Instance->Level, 9);
  PlayerPrefs::SetInt("TotalCoins", 32000);
  SaveLevel(10);
  analytics::Analytics::Initialize();
  analytics::Analytics::ProgressionEvent(analytics::Status::Start, "Level_10");
  analytics::Analytics::Shutdown();
  // Closed before the comparison, so that a write put off until closing would be caught too.
  PlayerPrefs::Close();

  EXPECT_EQ(ReadFile(outside_ + "/SavedGame.json"), save);
  EXPECT_EQ(ReadFile(outside_ + "/prefs.sqlite3"), store);
  EXPECT_EQ(ReadFile(outside_ + "/events"), "");
  // A rename over a link would spare the outside file but replace the link, which the content
  // checks above cannot see.
  for (const char* link : {"SavedGame.json", "prefs.sqlite3", "analytics.jsonl"}) {
    EXPECT_TRUE(fs::is_symlink(PathOf(link))) << link;
  }
}

// A save is written to the .tmp name first, so an open that followed this link would overwrite the
// victim. The save must still succeed, not just refuse.
TEST_F(ProgressFaults, AStaleTempLinkDoesNotStopSaving) {
  std::ofstream(outside_ + "/victim") << "keep";
  fs::create_symlink(outside_ + "/victim", SavePath() + ".tmp");
  Load();
  SaveLevel(5);
  EXPECT_FALSE(SaveHealth::ProgressUnsaved());
  EXPECT_EQ(ReadFile(outside_ + "/victim"), "keep");
  Load();
  EXPECT_EQ(SaveData::Instance->Level, 5);
}

TEST_F(ProgressFaults, APurchaseBrokenBetweenItsStepsChangesNothingOnDiskUntilItAllLands) {
  PlayerPrefs::SetInt("TotalCoins", 1000);
  // Returning false refuses the write. Only the unlock is refused; the price, 1000 - 400 = 600,
  // would reach the disk alone if the two steps were committed separately.
  storage::PrefsDatabase::SetWriteHook([](const std::string& key) { return key != "Weapon3"; });
  LockController lock;
  lock.prefix = "Weapon";
  lock.id = 3;
  lock.price = 400;
  lock.Purchase();
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 600);  // what the player sees, held in memory
  EXPECT_EQ(PlayerPrefs::GetInt("Weapon3"), 1);
  EXPECT_TRUE(SaveHealth::ProgressUnsaved());
  PlayerPrefs::Close();  // a restart now: neither step reached the disk
  storage::PrefsDatabase::SetWriteHook({});
  ASSERT_TRUE(PlayerPrefs::Open(dir_));
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 1000);
  EXPECT_FALSE(PlayerPrefs::HasKey("Weapon3"));

  storage::PrefsDatabase::SetWriteHook([](const std::string& key) { return key != "Weapon3"; });
  lock.Purchase();
  // Lifted while the store is still open: closing first would drop the held values, as the first
  // half shows, and leave Flush nothing to write.
  storage::PrefsDatabase::SetWriteHook({});
  EXPECT_TRUE(PlayerPrefs::Flush());  // the fault gone, both steps land together
  PlayerPrefs::Close();
  ASSERT_TRUE(PlayerPrefs::Open(dir_));
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 600);
  EXPECT_EQ(PlayerPrefs::GetInt("Weapon3"), 1);
}

// The coins a restart (or a SIGKILL now) would find in the store; -1 when there are none.
int CoinsOnDisk(const std::string& path) {
  sqlite3* db = nullptr;
  int coins = -1;
  sqlite3_stmt* select = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'TotalCoins'", -1, &select, nullptr) ==
          SQLITE_OK &&
      sqlite3_step(select) == SQLITE_ROW)
    coins = sqlite3_column_int(select, 0);
  // Runs on every path: finalizing a null statement does nothing, and a failed open can still
  // leave a handle to close. The statement goes first, since sqlite3_close refuses while one is
  // open.
  sqlite3_finalize(select);
  sqlite3_close(db);
  return coins;
}

TEST_F(ProgressFaults, AStoreHeldBusyNeverHoldsUpTheFrameAndTakesTheWinByItselfOnceFree) {
  PlayerPrefs::SetInt("TotalCoins", 100);
  Load();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(PathOf("prefs.sqlite3").c_str(), &other), SQLITE_OK);
  // Holds the database lock until the COMMIT below, so the store's own writes find it busy.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  const auto start = std::chrono::steady_clock::now();
  PlayerPrefs::SetInt("TotalCoins", 900);  // the won level's reward, then the next level saved
  SaveLevel(2);
  // The frame goes on at once (it used to wait up to 10 s per write), reading what it wrote.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 900);
  EXPECT_TRUE(SaveHealth::ProgressUnsaved());
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  // No write of the game's own follows: the coins land by themselves, the save file the frame after.
  for (int frame = 0; frame < 300 && SaveHealth::ProgressUnsaved(); ++frame) {
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
    SaveLoad::SaveHeldProgress();
  }
  EXPECT_FALSE(SaveHealth::ProgressUnsaved());
  // Waiting for a busy store leaves progress unsaved for a while but does not count as a failed
  // write.
  EXPECT_EQ(SaveHealth::writeFailures(), 0);
  EXPECT_EQ(CoinsOnDisk(PathOf("prefs.sqlite3")), 900);  // a SIGKILL now loses nothing
  EXPECT_NE(ReadFile(SavePath()).find("\"Level\": 2"), std::string::npos) << ReadFile(SavePath());
}

TEST_F(ProgressFaults, TheSaveFileNeverGetsAheadOfThePreferences) {
  Load();
  SaveLevel(4);
  const std::string before = ReadFile(SavePath());
  // Refuses every preference but leaves the save file writable, so an unchanged file can only mean
  // that the save waited.
  storage::PrefsDatabase::SetWriteHook([](const std::string&) { return false; });
  PlayerPrefs::SetInt("TotalCoins", 1200);
  SaveLevel(5);
  EXPECT_EQ(ReadFile(SavePath()), before);  // level 5 waits for its coins
  storage::PrefsDatabase::SetWriteHook({});
  Load();  // the next screen: both land
  EXPECT_EQ(SaveData::Instance->Level, 5);
  EXPECT_NE(ReadFile(SavePath()), before);
  EXPECT_FALSE(SaveHealth::ProgressUnsaved());
  PlayerPrefs::Close();
  ASSERT_TRUE(PlayerPrefs::Open(dir_));
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 1200);
}

TEST_F(ProgressFaults, TheNoticeIsOnScreenExactlyWhileProgressCannotBeSaved) {
  app::SaveNotice notice;
  render::DrawList2D frame;
  // The list is cleared first so that indices from the previous call do not count; an empty list
  // then means no notice was drawn.
  const auto drawn = [&] {
    frame.Clear();
    notice.Update();
    notice.AppendTo(frame);
    return !frame.indices.empty();
  };
  PlayerPrefs::SetInt("TotalCoins", 10);
  EXPECT_FALSE(drawn());
  storage::PrefsDatabase::SetWriteHook([](const std::string&) { return false; });
  PlayerPrefs::SetInt("TotalCoins", 20);
  EXPECT_TRUE(drawn());
  EXPECT_EQ(notice.text().text(), "进度无法保存");
  storage::PrefsDatabase::SetWriteHook({});
  // This write also takes the refused one along, so nothing is left to warn about.
  PlayerPrefs::SetInt("TotalCoins", 30);
  EXPECT_FALSE(drawn());
}

TEST(DataDirectory, ThePerUserPlaceComesFromTheAccountNeverFromAShareddirectory) {
  // The first absolute path wins, in the order xdg, home, account; null, empty and relative values
  // are passed over. So "relative/data" with "/home/p" gives "/home/p/.local/share/steelfield".
  // With no usable value the result is nullopt, not a fallback path.
  struct Case {
    const char* xdg;
    const char* home;
    const char* account;
    std::optional<std::string> expected;
  } cases[] = {
      {"/x/data", "/home/p", "/home/a", "/x/data/steelfield"},
      {"relative/data", "/home/p", "/home/a", "/home/p/.local/share/steelfield"},
      {nullptr, nullptr, "/home/a", "/home/a/.local/share/steelfield"},
      {"", "", "/home/a", "/home/a/.local/share/steelfield"},
      {nullptr, "relative", nullptr, std::nullopt},
      {nullptr, nullptr, nullptr, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(storage::DefaultDataPathFrom(c.xdg, c.home, c.account), c.expected)
        << (c.xdg ? c.xdg : "-") << " " << (c.home ? c.home : "-") << " " << (c.account ? c.account : "-");
  }
}

TEST_F(ProgressFaults, OnlyOneUserOfADataDirectoryAtATime) {
  std::string error;
  ASSERT_TRUE(storage::LockDataDirectory(dir_, error)) << error;
  // The second attempt comes from the same process and must be refused as well, which a POSIX
  // fcntl record lock would not do.
  EXPECT_FALSE(storage::LockDataDirectory(dir_, error));
  EXPECT_NE(error.find("already running"), std::string::npos) << error;
}

}  // namespace
