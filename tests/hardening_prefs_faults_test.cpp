// The preference store when its disk fails it for real: out of space, a read-only file, an
// unopenable companion file. Every failed write is logged and held in memory (the player keeps
// seeing it, with the notice), the file on disk is never half written, and once the fault goes
// away everything held lands.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <variant>

#include "hardening_tmpfs.h"
#include "platform/engine/Debug.h"
#include "platform/storage/Files.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/SaveHealth.h"
#include "storage_fixture.h"

namespace {

using storage::PlayerPrefs;
using Value = std::variant<int, float, std::string>;
using Rows = std::map<std::string, Value>;

// Every row as a second, read-only connection sees it: what a restart would find.
Rows RowsOnDisk(const std::string& path) {
  Rows rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &select, nullptr);
    while (select != nullptr && sqlite3_step(select) == SQLITE_ROW) {
      const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
      switch (sqlite3_column_int(select, 1)) {
        case 0:
          rows[key] = sqlite3_column_int(select, 2);
          break;
        case 1:
          rows[key] = static_cast<float>(sqlite3_column_double(select, 2));
          break;
        default:
          rows[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(select, 2)));
      }
    }
    sqlite3_finalize(select);
  }
  sqlite3_close(db);
  return rows;
}

// What the game reads for each of `keys`, in the same form.
Rows RowsInCache(std::initializer_list<const char*> keys, const Rows& disk) {
  Rows rows;
  for (const char* key : keys) {
    if (!PlayerPrefs::HasKey(key)) continue;
    const auto stored = disk.find(key);
    const std::size_t type = stored == disk.end() ? 0 : stored->second.index();
    if (type == 1) {
      rows[key] = PlayerPrefs::GetFloat(key);
    } else if (type == 2) {
      rows[key] = PlayerPrefs::GetString(key);
    } else {
      rows[key] = PlayerPrefs::GetInt(key);
    }
  }
  return rows;
}

constexpr std::initializer_list<const char*> kKeys = {"TotalCoins", "UserName", "SensitivityAmount",
                                                      "Weapon2", "NewKey"};

void WriteSomeValues() {
  PlayerPrefs::SetInt("TotalCoins", 500);
  PlayerPrefs::SetString("UserName", "百步穿杨0001");
  PlayerPrefs::SetFloat("SensitivityAmount", 2.5f);
  PlayerPrefs::SetInt("Weapon2", 1);
}

// Each kind of write the game makes, none of which the store can take now.
void TryEveryKindOfWrite() {
  PlayerPrefs::SetInt("TotalCoins", 600);
  PlayerPrefs::SetString("UserName", std::string(20000, 'n'));
  PlayerPrefs::SetFloat("SensitivityAmount", 4.0f);
  PlayerPrefs::SetString("NewKey", std::string(20000, 'k'));
  PlayerPrefs::DeleteKey("Weapon2");
}

// What the game reads after TryEveryKindOfWrite, and what the disk must hold once it lands.
const Rows kAfterWrites = {{"TotalCoins", 600},
                           {"UserName", std::string(20000, 'n')},
                           {"SensitivityAmount", 4.0f},
                           {"NewKey", std::string(20000, 'k')}};

class PrefsFaults : public TempDataDirTest {};

TEST_F(PrefsFaults, AFullDiskHoldsWritesInMemoryAndNothingIsLostOnceThereIsRoom) {
  SmallTmpfs disk("256k");
  if (!disk.mounted()) {
    GTEST_SKIP() << "mounting a tmpfs is not permitted here; "
                    "Prefs.AWriteThatDoesNotCommitIsHeldInMemoryAndLandsAtTheNextChance covers a full disk";
  }
  const std::string path = storage::JoinPath(disk.dir(), "prefs.sqlite3");
  ASSERT_TRUE(PlayerPrefs::Open(disk.dir()));
  WriteSomeValues();
  const Rows before = RowsOnDisk(path);
  disk.FillUp();

  engine::LogCapture log;
  TryEveryKindOfWrite();
  EXPECT_TRUE(log.ContainsPrefix("prefs: could not"));
  EXPECT_TRUE(log.ContainsPrefix("prefs: 5 value(s) kept in memory until " + path));
  EXPECT_EQ(RowsOnDisk(path), before);
  EXPECT_EQ(RowsInCache(kKeys, kAfterWrites), kAfterWrites);
  EXPECT_TRUE(storage::SaveHealth::ProgressUnsaved());

  // Once there is room again the next write takes everything held with it.
  disk.Release();
  PlayerPrefs::SetInt("TotalCoins", 700);
  Rows landed = kAfterWrites;
  landed["TotalCoins"] = 700;
  EXPECT_EQ(RowsOnDisk(path), landed);
  EXPECT_FALSE(storage::SaveHealth::ProgressUnsaved());
  PlayerPrefs::Close();
  ASSERT_TRUE(PlayerPrefs::Open(disk.dir()));
  EXPECT_EQ(RowsInCache(kKeys, landed), landed);
  PlayerPrefs::Close();
}

// Makes a file unwritable even for root (who ignores permission bits) and undoes it at the end.
class UnwritableFile {
 public:
  explicit UnwritableFile(const std::string& path) : path_(path) {
    if (::geteuid() != 0) {
      applied_ = ::chmod(path.c_str(), 0444) == 0;
      return;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    int flags = 0;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags |= FS_IMMUTABLE_FL;
      applied_ = immutable_ = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    if (fd >= 0) ::close(fd);
  }
  ~UnwritableFile() {
    if (!applied_) return;
    if (!immutable_) {
      ::chmod(path_.c_str(), 0644);
      return;
    }
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    int flags = 0;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags &= ~FS_IMMUTABLE_FL;
      ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    if (fd >= 0) ::close(fd);
  }
  UnwritableFile(const UnwritableFile&) = delete;
  UnwritableFile& operator=(const UnwritableFile&) = delete;

  bool applied() const { return applied_; }

 private:
  std::string path_;
  bool applied_ = false;
  bool immutable_ = false;
};

TEST_F(PrefsFaults, AReadOnlyStoreIsShownHeldInMemoryAndWrittenOnceItIsWritableAgain) {
  const std::string path = PathOf("prefs.sqlite3");
  WriteSomeValues();
  PlayerPrefs::Close();
  const std::string before = storage::ReadAllText(path).value();
  {
    UnwritableFile readOnly(path);  // immutable (chattr +i) under root, who ignores modes
    if (!readOnly.applied()) GTEST_SKIP() << "cannot make a file read-only on this file system";
    engine::LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Open(dir_));
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 500);  // The player's values, not a fresh store.
    EXPECT_TRUE(storage::SaveHealth::ProgressUnsaved());
    TryEveryKindOfWrite();
    EXPECT_TRUE(log.ContainsPrefix("prefs: cannot use " + path));
    EXPECT_EQ(RowsInCache(kKeys, kAfterWrites), kAfterWrites);
    EXPECT_TRUE(storage::ReadAllText(path) == before) << "the store's file changed";
  }
  EXPECT_TRUE(PlayerPrefs::Flush());
  EXPECT_EQ(RowsOnDisk(path), kAfterWrites);
  EXPECT_FALSE(storage::SaveHealth::ProgressUnsaved());
}

TEST_F(PrefsFaults, AnIntactStoreThatCannotBeOpenedIsReadNeverMovedAsideAndCatchesUp) {
  // A companion file the store cannot use, as one left by a run under another user would be.
  const std::string path = PathOf("prefs.sqlite3");
  WriteSomeValues();
  PlayerPrefs::Close();
  const std::string before = storage::ReadAllText(path).value();
  std::filesystem::create_directory(path + "-wal");

  engine::LogCapture log;
  EXPECT_FALSE(PlayerPrefs::Open(dir_));
  EXPECT_TRUE(log.ContainsPrefix("prefs: cannot use " + path));
  EXPECT_FALSE(log.ContainsPrefix("prefs: " + path + " is unreadable or corrupt"));
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 500);
  PlayerPrefs::SetInt("TotalCoins", 1);
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 1);
  EXPECT_TRUE(storage::ReadAllText(path) == before) << "the store's file changed";

  std::filesystem::remove(path + "-wal");
  EXPECT_TRUE(PlayerPrefs::Flush());
  PlayerPrefs::Close();
  ASSERT_TRUE(PlayerPrefs::Open(dir_));
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 1);
  EXPECT_EQ(PlayerPrefs::GetString("UserName"), "百步穿杨0001");
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
    EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos);
  }
}

}  // namespace
