#include "platform/storage/PrefsDatabase.h"

#include <sqlite3.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>

#include "platform/engine/Debug.h"
#include "platform/storage/Files.h"

namespace storage {
namespace {

enum PrefType : int { kInt = 0, kFloat = 1, kString = 2 };

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";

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

std::string CorruptName(const std::string& path) {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  std::string aside = path + ".corrupt-" + stamp;
  for (int n = 1; FileExists(aside); ++n) aside = path + ".corrupt-" + stamp + "-" + std::to_string(n);
  return aside;
}

// Renames the store and its WAL companions out of the way; they are kept for a person to look at.
bool MoveAside(const std::string& path, std::string& aside) {
  aside = CorruptName(path);
  if (std::rename(path.c_str(), aside.c_str()) != 0 && errno != ENOENT) {
    engine::Debug::LogError("prefs: cannot move " + path + " aside: " + std::strerror(errno));
    return false;
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::string from = path + suffix;
    if (FileExists(from) && std::rename(from.c_str(), (aside + suffix).c_str()) != 0) {
      engine::Debug::LogError("prefs: cannot move " + from + " aside: " + std::strerror(errno));
      return false;
    }
  }
  return true;
}

}  // namespace

std::unique_ptr<PrefsDatabase> PrefsDatabase::Open(const std::string& path, PrefCache& cache) {
  std::unique_ptr<PrefsDatabase> store(new PrefsDatabase());
  std::string why;
  Connection result = store->Connect(path, cache, why);
  if (result == Connection::Corrupt) {
    std::string aside;
    engine::Debug::LogError("prefs: " + path + " is unreadable or corrupt (" + why +
                            "); moving it aside and starting a fresh store");
    if (MoveAside(path, aside)) {
      engine::Debug::LogError("prefs: the damaged store is kept as " + aside);
      result = store->Connect(path, cache, why);
    }
  }
  if (result == Connection::Ready) {
    store->persistent_ = true;
    return store;
  }
  engine::Debug::LogError("prefs: cannot use " + path + " (" + why +
                          "); preferences will not be saved this session");
  if (store->Connect(":memory:", cache, why) != Connection::Ready) {
    engine::Debug::LogError("prefs: cannot create a store in memory either (" + why + ")");
  }
  return store;
}

PrefsDatabase::~PrefsDatabase() { Disconnect(); }

PrefsDatabase::Connection PrefsDatabase::Connect(const std::string& path, PrefCache& cache,
                                                 std::string& why) {
  Disconnect();
  cache.clear();
  const bool existed = path != ":memory:" && FileExists(path);
  auto fail = [&](int rc, bool schemaStep) {
    why = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    Disconnect();
    cache.clear();
    const bool corrupt = IsCorruption(rc) || (existed && (rc & 0xFF) == SQLITE_CANTOPEN) ||
                         (schemaStep && (rc & 0xFF) == SQLITE_ERROR);
    return corrupt ? Connection::Corrupt : Connection::Failed;
  };

  int rc = sqlite3_open_v2(path.c_str(), &db_,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
  if (rc != SQLITE_OK) return fail(rc, false);
  sqlite3_busy_timeout(db_, 250);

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
      {&selectOne_, "SELECT type, value FROM prefs WHERE key = ?1"},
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
  return Connection::Ready;
}

void PrefsDatabase::Disconnect() {
  for (sqlite3_stmt** statement : {&selectAll_, &selectOne_, &put_, &delete_, &deleteAll_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  sqlite3_close(db_);
  db_ = nullptr;
}

int PrefsDatabase::LoadRows(PrefCache& cache) {
  if (selectAll_ == nullptr) return SQLITE_MISUSE;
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

bool PrefsDatabase::LoadOne(std::string_view key, std::optional<PrefValue>& value) {
  if (selectOne_ == nullptr) return false;
  sqlite3_bind_text(selectOne_, 1, TextOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
  const int rc = sqlite3_step(selectOne_);
  value = rc == SQLITE_ROW ? Decode(selectOne_, 0, 1) : std::nullopt;
  sqlite3_reset(selectOne_);
  sqlite3_clear_bindings(selectOne_);
  return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

bool PrefsDatabase::Put(std::string_view key, const PrefValue& value) {
  if (put_ == nullptr) return false;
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
  if (delete_ == nullptr) return false;
  sqlite3_bind_text(delete_, 1, TextOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
  return Finish(delete_, "delete \"" + std::string(key) + "\"");
}

bool PrefsDatabase::DeleteAll() { return deleteAll_ != nullptr && Finish(deleteAll_, "delete every key"); }

bool PrefsDatabase::Finish(sqlite3_stmt* statement, std::string_view what) {
  const int rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE) {
    engine::Debug::LogError("prefs: could not " + std::string(what) + ": " + sqlite3_errmsg(db_));
  }
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  // Every write runs in autocommit; if a failure left a transaction open, end it so nothing
  // uncommitted lingers behind the next write.
  if (rc != SQLITE_DONE && sqlite3_get_autocommit(db_) == 0) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  return rc == SQLITE_DONE;
}

}  // namespace storage
