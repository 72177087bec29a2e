// Crash safety: a child process saves in a loop and is killed with SIGKILL at random moments; what it
// leaves on disk must always load cleanly. STEELFIELD_KILLS sets the number of kills (default 300).
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "front_end/LockController.h"
#include "platform/engine/Debug.h"
#include "platform/storage/Files.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/PrefsDatabase.h"
#include "progress/SaveLoad.h"
#include "storage_fixture.h"

namespace {

using storage::PlayerPrefs;

int Kills() {
  const char* env = std::getenv("STEELFIELD_KILLS");
  const int kills = env != nullptr ? std::atoi(env) : 0;
  return kills > 0 ? kills : 300;
}

// Runs `loop` in a child that reports on `ack` (the write end of a pipe) and never returns.
template <typename Loop>
pid_t Spawn(int fds[2], Loop loop) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    engine::Debug::SetEcho(false);
    loop(fds[1]);
    ::_exit(0);
  }
  ::close(fds[1]);
  return pid;
}

void Kill(pid_t pid) {
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
}

bool ReadInt(int fd, int& value) {
  return ::read(fd, &value, sizeof value) == static_cast<ssize_t>(sizeof value);
}

class CrashSafety : public TempDataDirTest {
 protected:
  void SetUp() override {
    TempDataDirTest::SetUp();
    const unsigned seed = std::random_device{}();
    rng_.seed(seed);
    RecordProperty("seed", static_cast<int>(seed));
  }

  // A random moment within the next few milliseconds: most saves take about that long.
  void WaitAWhile() { ::usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(rng_)); }

  std::vector<std::string> FileNames() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
      names.push_back(entry.path().filename());
    return names;
  }

  std::mt19937 rng_;
};

// The n-th record the saving child writes; its coins count the saves, so a record that goes back
// in time shows.
SaveData Record(int n) { return SaveData(17 + n % 2, n, 1 + n % 2, 12 + n % 2, n % 2 == 0); }

TEST_F(CrashSafety, SaveProgressKilledAnywhereLeavesTheOldOrTheNewRecord) {
  SaveData::Instance = std::make_unique<SaveData>(Record(0));
  SaveLoad::SaveProgress();
  const std::string path = PathOf("SavedGame.json");

  int next = 1;
  int killedMidWrite = 0;
  for (int kill = 0; kill < Kills(); ++kill) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = Spawn(fds, [&](int ack) {
      const int ready = 0;
      (void)!::write(ack, &ready, sizeof ready);
      for (int n = next;; ++n) {
        SaveData::Instance = std::make_unique<SaveData>(Record(n));
        SaveLoad::SaveProgress();
        (void)!::write(ack, &n, sizeof n);  // The save has returned: it must survive.
      }
    });
    int ready = 0;
    ASSERT_TRUE(ReadInt(fds[0], ready));
    WaitAWhile();
    Kill(child);
    int acknowledged = next - 1;
    for (int n; ReadInt(fds[0], n);) acknowledged = n;
    ::close(fds[0]);
    if (storage::FileExists(path + ".tmp")) ++killedMidWrite;

    engine::LogCapture log;
    SaveData::Instance = std::make_unique<SaveData>();
    SaveLoad::LoadProgress();
    ASSERT_FALSE(log.Contains("Save file modification detected, Resetting your progress !"))
        << "kill " << kill;
    SaveData loaded = *SaveData::Instance;
    loaded.hashOfSaveData.clear();
    // The save in flight at the kill may or may not have landed; none before it is lost.
    const int saved = loaded.Coins;
    ASSERT_TRUE(saved == acknowledged || saved == acknowledged + 1)
        << "kill " << kill << ": record " << saved << " after " << acknowledged << " acknowledged";
    ASSERT_EQ(loaded, Record(saved)) << "kill " << kill;
    // A crash leaves at most the one temp file, which the next save replaces.
    ASSERT_LE(FileNames().size(), 2u);
    next = saved + 1;
  }
  RecordProperty("killedMidWrite", killedMidWrite);
  EXPECT_GT(killedMidWrite, 0) << "no kill landed inside a save; the test proved nothing";
}

std::string IntegrityCheck(const std::string& path) {
  sqlite3* db = nullptr;
  std::string verdict = "cannot open";
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      verdict = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return verdict;
}

std::string Slot(int n) { return "Slot" + std::to_string(n % 50); }

TEST_F(CrashSafety, PreferenceWritesKilledAnywhereKeepEveryAcknowledgedWrite) {
  PlayerPrefs::Close();  // Never fork with a connection open.
  int next = 1;
  for (int kill = 0; kill < Kills(); ++kill) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = Spawn(fds, [&](int ack) {
      PlayerPrefs::Open(dir_);
      for (int n = next;; ++n) {
        PlayerPrefs::SetInt("Counter", n);
        PlayerPrefs::SetInt(Slot(n), n);
        (void)!::write(ack, &n, sizeof n);  // Both writes have returned: they must survive.
      }
    });
    int acknowledged = 0;
    ASSERT_TRUE(ReadInt(fds[0], acknowledged)) << "the child stopped before its first write";
    WaitAWhile();
    Kill(child);
    for (int n; ReadInt(fds[0], n);) acknowledged = n;
    ::close(fds[0]);

    ASSERT_EQ(IntegrityCheck(PathOf("prefs.sqlite3")), "ok") << "kill " << kill;
    engine::LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    ASSERT_TRUE(log.lines().empty()) << log.lines()[0].text;
    const int counter = PlayerPrefs::GetInt("Counter");
    // The write in flight at the kill may or may not have committed; nothing before it is lost.
    ASSERT_TRUE(counter == acknowledged || counter == acknowledged + 1) << counter << " vs " << acknowledged;
    for (int n = std::max(next, acknowledged - 49); n <= acknowledged; ++n) {
      const int slot = PlayerPrefs::GetInt(Slot(n));
      ASSERT_TRUE(slot == n || (slot == n + 50 && slot <= counter))
          << Slot(n) << " = " << slot << ", n = " << n;
    }
    next = counter + 1;
    PlayerPrefs::Close();
  }
  for (const std::string& name : FileNames()) EXPECT_TRUE(name.starts_with("prefs.sqlite3")) << name;
  EXPECT_EQ(FileNames().size(), 1u);  // The WAL is folded back and removed when the store closes.
}

// A purchase takes the coins and grants the weapon in one transaction: killed anywhere, the store
// holds both or neither, so the coins always equal the start less the price of every weapon owned.
TEST_F(CrashSafety, APurchaseKilledAnywhereTakesTheCoinsOnlyWithTheWeapon) {
  constexpr int kStart = 1000000, kPrice = 10;
  PlayerPrefs::SetInt("TotalCoins", kStart);
  PlayerPrefs::Close();
  int halfDone = 0;
  for (int kill = 0; kill < std::max(Kills() / 3, 20); ++kill) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = Spawn(fds, [&](int ack) {
      PlayerPrefs::Open(dir_);
      // A pause between the two rows of each purchase, so kills land there too.
      storage::PrefsDatabase::SetWriteHook([](const std::string&) {
        ::usleep(200);
        return true;
      });
      for (int n = 1;; ++n) {
        LockController lock;
        lock.prefix = "Bought";
        lock.id = n;
        lock.price = kPrice;
        if (PlayerPrefs::HasKey(lock.key())) continue;
        lock.Purchase();
        (void)!::write(ack, &n, sizeof n);
      }
    });
    int acknowledged = 0;
    ASSERT_TRUE(ReadInt(fds[0], acknowledged)) << "the child stopped before its first purchase";
    WaitAWhile();
    Kill(child);
    ::close(fds[0]);

    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    int owned = 0;
    for (int n = 1; n <= acknowledged + 2 * (kill + 1) + 1000; ++n)
      owned += PlayerPrefs::GetInt("Bought" + std::to_string(n));
    ASSERT_EQ(PlayerPrefs::GetInt("TotalCoins"), kStart - kPrice * owned) << "kill " << kill;
    halfDone += owned > acknowledged ? 1 : 0;
    PlayerPrefs::Close();
  }
  RecordProperty("killedAfterTheLastAcknowledgement", halfDone);
}

}  // namespace
