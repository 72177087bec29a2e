#include "platform/storage/PrefsDatabase.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <mutex>

#include "platform/engine/Debug.h"
#include "platform/storage/Files.h"

namespace storage {
namespace {

enum PrefType : int { kInt = 0, kFloat = 1, kString = 2 };

constexpr int kBusyMilliseconds = 10000;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";

bool IsBusy(int rc) { return (rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED; }

bool IsCorruption(int rc) { return (rc & 0xFF) == SQLITE_NOTADB || (rc & 0xFF) == SQLITE_CORRUPT; }

// An empty view may have a null data pointer, which SQLite would bind as NULL instead of ''.
const char* TextOf(std::string_view text) { return text.empty() ? "" : text.data(); }

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text == nullptr ? std::string() : std::string(text, sqlite3_column_bytes(statement, column));
}

// A row's value, or nothing when the stored type and value do not make a valid preference.
std::optional<PrefValue> Decode(sqlite3_stmt* statement, int typeColumn, int valueColumn) {
  if (sqlite3_column_type(statement, typeColumn) != SQLITE_INTEGER) return std::nullopt;
  const int storage = sqlite3_column_type(statement, valueColumn);
  switch (sqlite3_column_int64(statement, typeColumn)) {
    case kInt: {
      const sqlite3_int64 value = sqlite3_column_int64(statement, valueColumn);
      if (storage != SQLITE_INTEGER || value < std::numeric_limits<int>::min() ||
          value > std::numeric_limits<int>::max()) {
        return std::nullopt;
      }
      return static_cast<int>(value);
    }
    case kFloat: {
      const double value = sqlite3_column_double(statement, valueColumn);
      if ((storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) || !std::isfinite(value) ||
          std::fabs(value) > std::numeric_limits<float>::max()) {
        return std::nullopt;
      }
      return static_cast<float>(value);
    }
    case kString:
      if (storage != SQLITE_TEXT) return std::nullopt;
      return ColumnText(statement, valueColumn);
    default:
      return std::nullopt;
  }
}

// Moves the store and its WAL companions out of the way; they are kept for a person to look at.
bool MoveStoreAside(const std::string& path, std::string& aside) {
  const std::optional<std::string> moved =
      FileExists(path) ? MoveAside(path) : std::optional<std::string>(path);
  if (!moved) return false;
  aside = *moved;
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::string from = path + suffix;
    if (FileExists(from) && std::rename(from.c_str(), (aside + suffix).c_str()) != 0) {
      engine::Debug::LogError("prefs: cannot move " + from + " aside: " + std::strerror(errno));
      return false;
    }
  }
  return true;
}

// The store's file or one of its companions when it is there but is no regular file.
std::optional<std::string> SpecialFileOf(const std::string& path) {
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const std::string file = path + suffix;
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) return file;
  }
  return std::nullopt;
}

// The hook is set by a test's thread while the store's writer thread may be writing.
std::mutex& WriteHookMutex() {
  static std::mutex mutex;
  return mutex;
}

PrefsDatabase::WriteHook& TheWriteHook() {
  static PrefsDatabase::WriteHook hook;
  return hook;
}

}  // namespace

std::unique_ptr<PrefsDatabase> PrefsDatabase::Open(const std::string& path, PrefCache& cache, bool retry) {
  std::unique_ptr<PrefsDatabase> store(new PrefsDatabase());
  store->busyMilliseconds_ = retry ? 0 : kBusyMilliseconds;
  std::string why;
  // SQLite would block for ever reading a FIFO: such a store is not opened, only reported, as
  // one that cannot be read is.
  if (const std::optional<std::string> special = SpecialFileOf(path)) {
    cache.clear();
    const std::string cannot = "prefs: cannot use " + path + " (" + *special +
                               " is not a regular file); preferences will not be saved";
    if (retry)
      engine::Debug::LogDebug(cannot);
    else
      engine::Debug::LogError(cannot);
    return store;
  }
  Connection result = store->Connect(path, Access::ReadWrite, cache, why);
  if (result == Connection::Corrupt) {
    std::string aside;
    engine::Debug::LogError("prefs: " + path + " is unreadable or corrupt (" + why +
                            "); moving it aside and starting a fresh store");
    if (MoveStoreAside(path, aside)) {
      engine::Debug::LogError("prefs: the damaged store is kept as " + aside);
      result = store->Connect(path, Access::ReadWrite, cache, why);
    }
  }
  if (result == Connection::Ready && !store->writable()) why = "the file is read-only";
  if (result == Connection::Ready && store->writable()) return store;
  const std::string cannot = "prefs: cannot use " + path + " (" + why + "); preferences will not be saved";
  if (retry) {
    engine::Debug::LogDebug(cannot);  // said once already, when it first failed
    return store;
  }
  engine::Debug::LogError(cannot);
  // The player still sees what they have: read the store as it is, changing nothing on disk.
  if (result != Connection::Ready && FileExists(path)) {
    for (const Access access : {Access::ReadOnly, Access::Immutable}) {
      if (store->Connect(path, access, cache, why) == Connection::Ready) break;
    }
    if (store->db_ == nullptr)
      engine::Debug::LogError("prefs: cannot read " + path + " either (" + why + ")");
  }
  return store;
}

PrefsDatabase::~PrefsDatabase() { Disconnect(); }

PrefsDatabase::Connection PrefsDatabase::Connect(const std::string& path, Access access, PrefCache& cache,
                                                 std::string& why) {
  Disconnect();
  cache.clear();
  auto fail = [&](int rc, bool schemaStep) {
    why = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    Disconnect();
    cache.clear();
    // Only damage moves a store aside. A store that cannot be opened (its -shm or -wal not ours,
    // no descriptors left, a read-only file system) is intact and holds the player's progress.
    const bool corrupt = IsCorruption(rc) || (schemaStep && (rc & 0xFF) == SQLITE_ERROR);
    return corrupt ? Connection::Corrupt : Connection::Failed;
  };

  // Written only when it is a file of its own, never through a symbolic link; read through one.
  int rc;
  if (access == Access::ReadWrite) {
    rc = sqlite3_open_v2(path.c_str(), &db_,
                         SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
  } else {
    // Bound as a URI parameter value is not possible; escape the two characters a URI path gives meaning.
    std::string uri = "file:";
    for (const char c : path)
      uri += c == '?' ? "%3f" : c == '#' ? "%23" : c == '%' ? "%25" : std::string(1, c);
    uri += access == Access::ReadOnly ? "?mode=ro" : "?immutable=1";
    rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  }
  if (rc != SQLITE_OK) return fail(rc, false);
  // Another program reading the store may hold it for a moment; as the game starts, wait seconds.
  sqlite3_busy_timeout(db_, busyMilliseconds_);

  sqlite3_stmt* check = nullptr;
  rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(check);
  if (rc == SQLITE_ROW) {
    const std::string verdict = ColumnText(check, 0);
    sqlite3_finalize(check);
    if (verdict != "ok") {
      Disconnect();
      why = "quick_check: " + verdict;
      return Connection::Corrupt;
    }
  } else {
    sqlite3_finalize(check);
    return fail(rc, false);
  }

  if (access != Access::ReadWrite || sqlite3_db_readonly(db_, "main") == 1) {
    rc = sqlite3_prepare_v3(db_, "SELECT key, type, value FROM prefs", -1, SQLITE_PREPARE_PERSISTENT,
                            &selectAll_, nullptr);
    // A store without the table has nothing to show yet.
    if (rc != SQLITE_OK && (rc & 0xFF) != SQLITE_ERROR) return fail(rc, false);
    rc = LoadRows(cache);
    if (rc != SQLITE_OK && selectAll_ != nullptr) return fail(rc, false);
    writable_ = false;
    return Connection::Ready;
  }

  sqlite3_stmt* mode = nullptr;
  rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &mode, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(mode);
  const std::string journal = rc == SQLITE_ROW ? ColumnText(mode, 0) : std::string();
  sqlite3_finalize(mode);
  if (rc != SQLITE_ROW) return fail(rc, false);
  if (journal != "wal" && path != ":memory:") {
    engine::Debug::LogWarning("prefs: " + path + " runs in journal mode " + journal + ", not WAL");
  }
  rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc, true);

  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&selectAll_, "SELECT key, type, value FROM prefs"},
      {&put_,
       "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
       "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
      {&delete_, "DELETE FROM prefs WHERE key = ?1"},
      {&deleteAll_, "DELETE FROM prefs"},
  };
  for (const auto& [statement, sql] : statements) {
    rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
    if (rc != SQLITE_OK) return fail(rc, true);
  }
  rc = LoadRows(cache);
  if (rc != SQLITE_OK) return fail(rc, true);
  writable_ = true;
  return Connection::Ready;
}

void PrefsDatabase::Disconnect() {
  writable_ = false;
  for (sqlite3_stmt** statement : {&selectAll_, &put_, &delete_, &deleteAll_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  sqlite3_close(db_);
  db_ = nullptr;
}

int PrefsDatabase::LoadRows(PrefCache& cache) {
  if (selectAll_ == nullptr) {
    cache.clear();
    return SQLITE_OK;
  }
  PrefCache rows;
  int rc;
  while ((rc = sqlite3_step(selectAll_)) == SQLITE_ROW) {
    std::string key = ColumnText(selectAll_, 0);
    if (std::optional<PrefValue> value = Decode(selectAll_, 1, 2)) {
      rows.insert_or_assign(std::move(key), std::move(*value));
    } else {
      engine::Debug::LogWarning("prefs: ignoring the stored value of \"" + key +
                                "\": not a valid preference");
    }
  }
  sqlite3_reset(selectAll_);
  if (rc != SQLITE_DONE) return rc;
  cache = std::move(rows);
  return SQLITE_OK;
}

bool PrefsDatabase::LoadAll(PrefCache& cache) {
  const int rc = LoadRows(cache);
  if (rc != SQLITE_OK) {
    engine::Debug::LogError(std::string("prefs: cannot read the store: ") + sqlite3_errstr(rc));
  }
  return rc == SQLITE_OK;
}

void PrefsDatabase::SetWriteHook(WriteHook hook) {
  const std::lock_guard lock(WriteHookMutex());
  TheWriteHook() = std::move(hook);
}

bool PrefsDatabase::Apply(bool deleteAllFirst, const PendingWrites& writes, int busyMilliseconds,
                          bool report) {
  if (!writable_) return false;
  sqlite3_busy_timeout(db_, busyMilliseconds);
  const int begin = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  refusedBusy_ = IsBusy(begin);
  report_ = report && !refusedBusy_;
  if (begin != SQLITE_OK) {
    if (report_)
      engine::Debug::LogError(std::string("prefs: could not start a write: ") + sqlite3_errmsg(db_));
    return false;
  }
  bool ok = !deleteAllFirst || Finish(deleteAll_, "delete every key");
  WriteHook hook;
  {
    const std::lock_guard lock(WriteHookMutex());
    hook = TheWriteHook();
  }
  for (auto it = writes.begin(); ok && it != writes.end(); ++it) {
    const auto& [key, value] = *it;
    if (hook && !hook(key)) {
      if (report) engine::Debug::LogError("prefs: could not store \"" + key + "\": the write was refused");
      ok = false;
    } else if (value) {
      ok = Put(key, *value);
    } else {
      ok = Delete(key);
    }
  }
  const int commit = ok ? sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) : SQLITE_ERROR;
  if (commit == SQLITE_OK) return true;
  refusedBusy_ = ok && IsBusy(commit);
  if (ok && report && !refusedBusy_)
    engine::Debug::LogError(std::string("prefs: could not commit: ") + sqlite3_errmsg(db_));
  // Nothing of a failed write stays behind: all of it lands later, or none of it.
  if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

bool PrefsDatabase::Put(std::string_view key, const PrefValue& value) {
  sqlite3_bind_text(put_, 1, TextOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(put_, 2, kInt);
    sqlite3_bind_int(put_, 3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    sqlite3_bind_int(put_, 2, kFloat);
    sqlite3_bind_double(put_, 3, *f);
  } else {
    const std::string& s = std::get<std::string>(value);
    sqlite3_bind_int(put_, 2, kString);
    sqlite3_bind_text(put_, 3, s.c_str(), static_cast<int>(s.size()), SQLITE_STATIC);
  }
  return Finish(put_, "store \"" + std::string(key) + "\"");
}

bool PrefsDatabase::Delete(std::string_view key) {
  sqlite3_bind_text(delete_, 1, TextOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
  return Finish(delete_, "delete \"" + std::string(key) + "\"");
}

bool PrefsDatabase::Finish(sqlite3_stmt* statement, std::string_view what) {
  const int rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE && report_) {
    engine::Debug::LogError("prefs: could not " + std::string(what) + ": " + sqlite3_errmsg(db_));
  }
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return rc == SQLITE_DONE;
}

}  // namespace storage
