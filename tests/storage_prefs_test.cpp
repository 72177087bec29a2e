/*
 * Checks the SQLite-backed preference store: typed reads, persistence, recovery from a damaged
 * file, and values held in memory while the disk refuses them. The store is one per process and
 * opens itself in the current data directory on first use, so the fixture gives each test a fresh
 * directory with the store closed. Tests that alter the database by hand close the store first,
 * and a close followed by a new open is how they show that values came from disk. SaveHealth
 * reports whether something is still unsaved.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "platform/engine/Debug.h"
#include "platform/storage/Files.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/SaveHealth.h"
#include "storage_fixture.h"

namespace {

using storage::PlayerPrefs;

class Prefs : public TempDataDirTest {
 protected:
  std::string DatabasePath() const { return PathOf("prefs.sqlite3"); }

  std::vector<std::string> CorruptCopies() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
      const std::string name = entry.path().filename().string();
      // The rest of the name is left open, so a caller counts the copies and compares their
      // content instead of expecting an exact name.
      if (name.starts_with("prefs.sqlite3.corrupt-")) names.push_back(name);
    }
    return names;
  }

  // Reads one PRAGMA straight from the file, bypassing the store.
  std::string Pragma(const char* pragma) const {
    // This is a second connection, so it works whether the store is open or closed. If the
    // database cannot be opened or queried the result stays empty, and the caller's comparison
    // fails.
    sqlite3* db = nullptr;
    sqlite3_open(DatabasePath().c_str(), &db);
    sqlite3_stmt* statement = nullptr;
    std::string result;
    if (sqlite3_prepare_v2(db, pragma, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      // The text belongs to the statement and is gone after finalize, so it is copied into
      // `result` first.
      result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    // The statement goes before the connection, because sqlite3_close refuses to close one that
    // still has statements. Both calls accept null.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
  }
};

TEST_F(Prefs, AbsentKeysReadZeroEmptyOrTheDefault) {
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 0);
  EXPECT_EQ(PlayerPrefs::GetFloat("SensitivityAmount"), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetString("UserName"), "");
  EXPECT_EQ(PlayerPrefs::GetInt("IsFirstTime", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetFloat("x", 2.5f), 2.5f);
  EXPECT_EQ(PlayerPrefs::GetString("x", "dflt"), "dflt");
  // Reading a key, even with a default, must not create it.
  EXPECT_FALSE(PlayerPrefs::HasKey("TotalCoins"));
  // The first access opened the store in the data directory by itself.
  EXPECT_TRUE(PlayerPrefs::IsOpen());
  EXPECT_TRUE(storage::FileExists(DatabasePath()));
}

// A key holds one value of one type, and getters do not convert: 3.5 stored as a float does not
// read as 3 through GetInt but falls back to the default. HasKey ignores the type.
TEST_F(Prefs, AKeyOfAnotherTypeReadsAsAbsentButIsPresent) {
  PlayerPrefs::SetFloat("Sensitivity", 3.5f);
  EXPECT_EQ(PlayerPrefs::GetInt("Sensitivity"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("Sensitivity", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("Sensitivity"), "");
  EXPECT_EQ(PlayerPrefs::GetFloat("Sensitivity"), 3.5f);
  EXPECT_TRUE(PlayerPrefs::HasKey("Sensitivity"));
  PlayerPrefs::SetString("Sensitivity", "high");  // A new type replaces the old value.
  EXPECT_EQ(PlayerPrefs::GetFloat("Sensitivity", -1.0f), -1.0f);
  EXPECT_EQ(PlayerPrefs::GetString("Sensitivity"), "high");
}

TEST_F(Prefs, ValuesSurviveCloseAndReopenInWalMode) {
  // A key containing quotes and SQL has to be stored and found as plain text. Were it run as part
  // of a statement, the other values read back below would be lost.
  const std::string hostileKey = "x'); DROP TABLE prefs; --";
  PlayerPrefs::SetInt("TotalCoins", 5000300);
  PlayerPrefs::SetInt("Negative", -2147483647 - 1);
  PlayerPrefs::SetFloat("SensitivityAmount", 3.25f);
  PlayerPrefs::SetString("UserName", "百步穿杨0001");
  PlayerPrefs::SetString("Empty", "");
  PlayerPrefs::SetString(hostileKey, "it's \"quoted\"\n");
  PlayerPrefs::SetInt("Gone", 1);
  PlayerPrefs::DeleteKey("Gone");
  // The journal mode is recorded in the database file, so a separate connection sees it while the
  // store is still open.
  EXPECT_EQ(Pragma("PRAGMA journal_mode"), "wal");
  PlayerPrefs::Close();

  ASSERT_TRUE(PlayerPrefs::Open(dir_));
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 5000300);
  EXPECT_EQ(PlayerPrefs::GetInt("Negative"), -2147483647 - 1);
  EXPECT_EQ(PlayerPrefs::GetFloat("SensitivityAmount"), 3.25f);
  EXPECT_EQ(PlayerPrefs::GetString("UserName"), "百步穿杨0001");
  // An absent key reads as "" too, so HasKey is what shows that an empty string was really stored.
  EXPECT_TRUE(PlayerPrefs::HasKey("Empty"));
  EXPECT_EQ(PlayerPrefs::GetString(hostileKey), "it's \"quoted\"\n");
  EXPECT_FALSE(PlayerPrefs::HasKey("Gone"));
}

TEST_F(Prefs, DeleteAllRemovesEveryKeyForGood) {
  PlayerPrefs::SetInt("Weapon2", 1);
  PlayerPrefs::SetString("UserName", "a");
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("Weapon2"));
  PlayerPrefs::Close();
  // Reopening shows that the deletion reached the file and not just values held in memory.
  ASSERT_TRUE(PlayerPrefs::Open(dir_));
  EXPECT_FALSE(PlayerPrefs::HasKey("Weapon2"));
  EXPECT_FALSE(PlayerPrefs::HasKey("UserName"));
}

// Both bad values are refused with one log line each, and the 3.0 stored before them stays.
TEST_F(Prefs, NonFiniteFloatsAreRefused) {
  PlayerPrefs::SetFloat("SensitivityAmount", 3.0f);
  engine::LogCapture log;
  PlayerPrefs::SetFloat("SensitivityAmount", std::numeric_limits<float>::quiet_NaN());
  PlayerPrefs::SetFloat("SensitivityAmount", std::numeric_limits<float>::infinity());
  EXPECT_EQ(PlayerPrefs::GetFloat("SensitivityAmount"), 3.0f);
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(Prefs, TamperedRowsReadAsAbsent) {
  PlayerPrefs::SetInt("TotalCoins", 10);
  PlayerPrefs::Close();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(DatabasePath().c_str(), &db), SQLITE_OK);
  // Each row is wrong in its own way: a number beyond the 32-bit range, text under type 0, an
  // unknown type 9, text under type 1, and a number under type 2.
  ASSERT_EQ(
      sqlite3_exec(db,
                   "INSERT INTO prefs VALUES ('Huge', 0, 99999999999), ('Text', 0, 'x'), ('Odd', 9, 1), "
                   "('Float', 1, 'abc'), ('Str', 2, 5)",
                   nullptr, nullptr, nullptr),
      SQLITE_OK);
  sqlite3_close(db);

  // The capture starts before Open and lasts through the reads, so a complaint counts whether it
  // is made while loading or at a lookup.
  engine::LogCapture log;
  ASSERT_TRUE(PlayerPrefs::Open(dir_));
  // The good row still reads, so a bad row costs itself alone and not the whole store.
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 10);
  for (const char* key : {"Huge", "Text", "Odd", "Float", "Str"}) {
    EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_TRUE(log.ContainsPrefix(std::string("prefs: ignoring the stored value of \"") + key)) << key;
  }
}

TEST_F(Prefs, CorruptStoreIsMovedAsideAndAFreshOneCreated) {
  // A real store with enough rows to span many pages, to damage in different ways.
  auto makeStore = [&] {
    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    // 300 values of 200 characters are at least 60000 bytes, about 15 pages of 4096, so the damage
    // below hits pages in use. Closing the last connection moves the write-ahead log into the main
    // file, which is then complete.
    for (int i = 0; i < 300; ++i) PlayerPrefs::SetString("Key" + std::to_string(i), std::string(200, 'v'));
    PlayerPrefs::Close();
  };
  const struct {
    const char* name;
    std::function<void(const std::string&)> damage;
  } cases[] = {
      {"not a database",
       [](const std::string& path) { std::ofstream(path) << "this is not a database at all"; }},
      {"truncated",
       [](const std::string& path) {
         // The header survives but describes a longer file than the one that remains.
         std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
       }},
      {"damaged pages",
       [](const std::string& path) {
         // Opening for both reading and writing keeps the existing content, where an output stream
         // alone would empty the file. The bytes from 12288 to 28671 are overwritten; the header
         // before them stays intact, so the file still looks like a database.
         std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
         file.seekp(std::streamoff{4096} * 3);
         file << std::string(std::size_t{4096} * 4, '\x5a');
       }},
      {"index out of step with its table",
       [](const std::string& path) {
         // Every row still reads, but lookups by key would miss: only the integrity check sees it.
         sqlite3* db = nullptr;
         sqlite3_open(path.c_str(), &db);
         // The index behind the prefs primary key is pointed at the root page of the index of a
         // newly made, empty table. Searches by key then look in an index without entries, while
         // the table's own pages are untouched. SQLite allows such an edit just with
         // writable_schema on.
         sqlite3_exec(db,
                      "CREATE TABLE other (key TEXT PRIMARY KEY); PRAGMA writable_schema = ON;"
                      "UPDATE sqlite_schema SET rootpage = (SELECT rootpage FROM sqlite_schema WHERE "
                      "name = 'sqlite_autoindex_other_1') WHERE name = 'sqlite_autoindex_prefs_1';",
                      nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // This also removes the copy set aside in the previous case, which the count of exactly one
    // copy below depends on. The store was closed at the end of that case, so no open connection
    // refers to the deleted files.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    makeStore();
    c.damage(DatabasePath());
    // Read before Open, so that the copy can be compared byte for byte: recovery has to keep the
    // damaged data as it was.
    const std::string damaged = storage::ReadAllText(DatabasePath()).value();

    engine::LogCapture log;
    EXPECT_TRUE(PlayerPrefs::Open(dir_));
    EXPECT_TRUE(log.ContainsPrefix("prefs: " + DatabasePath() + " is unreadable or corrupt"));
    const std::vector<std::string> copies = CorruptCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(storage::ReadAllText(PathOf(copies[0])), damaged);
    EXPECT_FALSE(PlayerPrefs::HasKey("Key0"));

    PlayerPrefs::SetInt("TotalCoins", 42);
    PlayerPrefs::Close();
    EXPECT_EQ(Pragma("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 42);  // Reopened on first use.
    PlayerPrefs::Close();
  }
}

// Limits the size of any file this process writes, as a full disk would.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    // The default action of SIGXFSZ ends the process. Ignored, the signal lets the oversized write
    // fail with an error that the store can handle.
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limited = saved_;
    // Just the soft limit is lowered. The hard limit stays, because a process without privileges
    // could not raise it again in the destructor.
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

 private:
  rlimit saved_{};
};

TEST_F(Prefs, AWriteThatDoesNotCommitIsHeldInMemoryAndLandsAtTheNextChance) {
  PlayerPrefs::SetString("UserName", "before");
  PlayerPrefs::SetInt("TotalCoins", 100);
  engine::LogCapture log;
  {
    FileSizeLimit full(rlim_t{64} * 1024);
    // Each value is 1 MiB against a limit of 64 KiB, so it cannot be committed whatever room the
    // file has left.
    PlayerPrefs::SetString("UserName", std::string(1 << 20, 'a'));
    PlayerPrefs::SetString("NewKey", std::string(1 << 20, 'b'));
  }
  EXPECT_TRUE(log.ContainsPrefix("prefs: could not store \"UserName\""));
  // The player goes on seeing what they did; the store knows it is not on disk yet.
  EXPECT_EQ(PlayerPrefs::GetString("UserName"), std::string(1 << 20, 'a'));
  EXPECT_TRUE(PlayerPrefs::HasKey("NewKey"));
  EXPECT_TRUE(PlayerPrefs::HasUnsavedValues());
  // The store reports the failure to SaveHealth as well, so code that knows nothing of PlayerPrefs
  // can tell that progress is at risk.
  EXPECT_TRUE(storage::SaveHealth::Unsaved(storage::SaveTarget::Preferences));

  // The limit ended with the block above. Writing an unrelated small key has to carry the two held
  // values to disk too, with no separate call to retry them.
  PlayerPrefs::SetInt("TotalCoins", 200);  // Once there is room, everything held lands with it.
  EXPECT_FALSE(PlayerPrefs::HasUnsavedValues());
  EXPECT_FALSE(storage::SaveHealth::ProgressUnsaved());
  PlayerPrefs::Close();
  // The held copies are out of reach after the close, so the long strings read below must come
  // from the file.
  ASSERT_TRUE(PlayerPrefs::Open(dir_));
  EXPECT_EQ(PlayerPrefs::GetString("UserName"), std::string(1 << 20, 'a'));
  EXPECT_EQ(PlayerPrefs::GetString("NewKey"), std::string(1 << 20, 'b'));
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 200);
}

// Open does not create missing directories, unlike SetPersistentDataPath. It returns false and
// marks progress as unsaved before any value is set, yet later writes are still accepted and read
// back from memory.
TEST_F(Prefs, AnUnusableDirectoryKeepsValuesInMemoryAndSaysSo) {
  engine::LogCapture log;
  EXPECT_FALSE(PlayerPrefs::Open(PathOf("missing/dir")));
  EXPECT_TRUE(log.ContainsPrefix("prefs: cannot use"));
  EXPECT_TRUE(storage::SaveHealth::ProgressUnsaved());
  PlayerPrefs::SetInt("TotalCoins", 5);
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 5);
  EXPECT_TRUE(PlayerPrefs::HasUnsavedValues());
}

}  // namespace
