#pragma once
// The SQLite file behind PlayerPrefs: one table key -> (type, value), WAL, synchronous FULL,
// one connection, prepared statements with bound parameters only, every write one transaction.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace storage {

using PrefValue = std::variant<int, float, std::string>;

struct PrefKeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};
using PrefCache = std::unordered_map<std::string, PrefValue, PrefKeyHash, std::equal_to<>>;

/// Changes not yet on disk, by key; nothing means the key is deleted.
using PendingWrites = std::map<std::string, std::optional<PrefValue>, std::less<>>;

class PrefsDatabase {
 public:
  /// Opens or creates the store at `path`; a damaged file (not a database, failing its check) is
  /// moved aside to "<path>.corrupt-<UTC time>" (with its -wal and -shm) and a fresh one created.
  /// A file that cannot be opened for writing (read-only, owned by another account, a symbolic
  /// link, a companion file it cannot use) is left untouched and read as it is; writable() is
  /// then false. Never null. Fills `cache` with every stored row (empty when nothing is readable).
  /// `retry`: an attempt to write again to a store already known to refuse; it never waits for a
  /// store another program holds, its refusal is logged at debug level only and it is not read.
  static std::unique_ptr<PrefsDatabase> Open(const std::string& path, PrefCache& cache, bool retry = false);
  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  bool writable() const { return writable_; }

  /// Replaces `cache` with every stored row; rows of unknown type or out-of-range value are skipped.
  bool LoadAll(PrefCache& cache);

  /// Commits `writes` (after deleting every key when `deleteAllFirst`) in one transaction: all
  /// of it reaches the disk or none of it. Waits up to `busyMilliseconds` for a store another
  /// program holds. False, with an error line when `report` (none for a busy store), when it
  /// did not commit; refusedBusy() then says whether another program holding it was the reason.
  bool Apply(bool deleteAllFirst, const PendingWrites& writes, int busyMilliseconds, bool report = true);
  bool refusedBusy() const { return refusedBusy_; }

  /// Called before each row is written, with its key; returning false fails the write there.
  /// Lets a test break a transaction between two of its rows. Empty: none.
  using WriteHook = std::function<bool(const std::string& key)>;
  static void SetWriteHook(WriteHook hook);

 private:
  enum class Connection { Ready, Corrupt, Failed };
  enum class Access { ReadWrite, ReadOnly, Immutable };

  PrefsDatabase() = default;
  Connection Connect(const std::string& path, Access access, PrefCache& cache, std::string& why);
  void Disconnect();
  int LoadRows(PrefCache& cache);
  bool Put(std::string_view key, const PrefValue& value);
  bool Delete(std::string_view key);
  bool Finish(sqlite3_stmt* statement, std::string_view what);

  sqlite3* db_ = nullptr;
  bool writable_ = false;
  int busyMilliseconds_ = 0;  // how long opening waits for a store another program holds
  bool report_ = true;        // failures of the write under way are logged
  bool refusedBusy_ = false;  // the last write failed only because another program held the store
  sqlite3_stmt* selectAll_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace storage
