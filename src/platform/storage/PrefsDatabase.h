#pragma once
// The SQLite file behind PlayerPrefs: one table key -> (type, value), WAL, synchronous FULL,
// one connection, prepared statements with bound parameters only.
#include <functional>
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

class PrefsDatabase {
 public:
  /// Opens or creates the store at `path`; a corrupt or unreadable file is moved aside to
  /// "<path>.corrupt-<UTC time>" (with its -wal and -shm) and a fresh one created. When no file can
  /// be used, the store lives in memory for this session and persistent() is false. Never null.
  /// Fills `cache` with every stored row.
  static std::unique_ptr<PrefsDatabase> Open(const std::string& path, PrefCache& cache);
  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  bool persistent() const { return persistent_; }

  /// Replaces `cache` with every stored row; rows of unknown type or out-of-range value are skipped.
  bool LoadAll(PrefCache& cache);
  /// The stored value of `key`: nothing when absent; false when the database could not be read.
  bool LoadOne(std::string_view key, std::optional<PrefValue>& value);

  /// Each commits at once; false (with an error line) when the write did not commit.
  bool Put(std::string_view key, const PrefValue& value);
  bool Delete(std::string_view key);
  bool DeleteAll();

 private:
  enum class Connection { Ready, Corrupt, Failed };

  PrefsDatabase() = default;
  Connection Connect(const std::string& path, PrefCache& cache, std::string& why);
  void Disconnect();
  int LoadRows(PrefCache& cache);
  bool Finish(sqlite3_stmt* statement, std::string_view what);

  sqlite3* db_ = nullptr;
  bool persistent_ = false;
  sqlite3_stmt* selectAll_ = nullptr;
  sqlite3_stmt* selectOne_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace storage
