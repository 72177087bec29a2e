#include "platform/storage/Prefs.h"

#include <cmath>
#include <memory>

#include "platform/engine/Debug.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/PrefsDatabase.h"
#include "platform/storage/SaveHealth.h"

namespace storage {
namespace {

constexpr const char* kFileName = "prefs.sqlite3";

struct Store {
  std::unique_ptr<PrefsDatabase> database;
  std::string path;
  PrefCache cache;  // what the game reads: the disk with every pending change applied
  bool pendingDeleteAll = false;
  PendingWrites pending;
  int batchDepth = 0;
};

Store& TheStore() {
  static Store store;
  return store;
}

// Opens the store in the data directory on first use, so a read never finds it closed.
Store& OpenStore() {
  Store& store = TheStore();
  if (!store.database) PlayerPrefs::Open(PersistentDataPath());
  return store;
}

template <typename T>
const T* Find(std::string_view key) {
  Store& store = OpenStore();
  const auto it = store.cache.find(key);
  return it == store.cache.end() ? nullptr : std::get_if<T>(&it->second);
}

bool HasPending(const Store& store) { return store.pendingDeleteAll || !store.pending.empty(); }

void UpdateHealth(const Store& store) {
  SaveHealth::SetUnsaved(SaveTarget::Preferences, HasPending(store) || !store.database->writable());
}

// A store that could not take writes may since have become writable (space freed, the other
// program gone): open it again and lay the pending changes over what it holds.
void Reopen(Store& store) {
  PrefCache onDisk;
  std::unique_ptr<PrefsDatabase> database = PrefsDatabase::Open(store.path, onDisk, /*retry=*/true);
  if (!database->writable()) return;
  store.database = std::move(database);
  if (store.pendingDeleteAll) onDisk.clear();
  for (const auto& [key, value] : store.pending) {
    if (value) {
      onDisk.insert_or_assign(key, *value);
    } else if (const auto it = onDisk.find(key); it != onDisk.end()) {
      onDisk.erase(it);
    }
  }
  store.cache = std::move(onDisk);
}

void Set(std::string_view key, PrefValue value) {
  Store& store = OpenStore();
  const auto it = store.cache.find(key);
  if (it != store.cache.end() && it->second == value) return;  // On disk, or pending already.
  store.cache.insert_or_assign(std::string(key), value);
  store.pending.insert_or_assign(std::string(key), std::move(value));
  PlayerPrefs::Flush();
}

}  // namespace

bool PlayerPrefs::Open(std::string_view dir) {
  Close();  // The store open now gets its last chance to write what it holds.
  Store& store = TheStore();
  store.path = JoinPath(dir, kFileName);
  store.database = PrefsDatabase::Open(store.path, store.cache);
  UpdateHealth(store);
  return store.database->writable();
}

void PlayerPrefs::Close() {
  Store& store = TheStore();
  if (store.database && HasPending(store) && !Flush()) {
    engine::Debug::LogError("prefs: closing with values that could not be written to " + store.path);
  }
  store = Store{};
  SaveHealth::SetUnsaved(SaveTarget::Preferences, false);
}

bool PlayerPrefs::IsOpen() { return TheStore().database != nullptr; }

bool PlayerPrefs::Flush() {
  Store& store = TheStore();
  if (!store.database) return true;  // Nothing was written since it closed.
  if (!HasPending(store) || store.batchDepth > 0) return !HasPending(store);
  if (!store.database->writable()) Reopen(store);
  const bool written = store.database->Apply(store.pendingDeleteAll, store.pending);
  if (written) {
    store.pendingDeleteAll = false;
    store.pending.clear();
  } else {
    SaveHealth::NoteWriteFailure();
    engine::Debug::LogError("prefs: " + std::to_string(store.pending.size()) +
                            " value(s) kept in memory until " + store.path + " takes writes again");
  }
  UpdateHealth(store);
  return written;
}

bool PlayerPrefs::HasUnsavedValues() { return HasPending(TheStore()); }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  const int* value = Find<int>(key);
  return value != nullptr ? *value : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  const float* value = Find<float>(key);
  return value != nullptr ? *value : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  const std::string* value = Find<std::string>(key);
  return value != nullptr ? *value : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) { return OpenStore().cache.contains(key); }

void PlayerPrefs::SetInt(std::string_view key, int value) { Set(key, value); }

void PlayerPrefs::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    engine::Debug::LogError("prefs: refusing to store a value that is not a finite number under \"" +
                            std::string(key) + "\"");
    return;
  }
  Set(key, value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void PlayerPrefs::DeleteKey(std::string_view key) {
  Store& store = OpenStore();
  const auto it = store.cache.find(key);
  if (it == store.cache.end()) return;
  store.cache.erase(it);
  store.pending.insert_or_assign(std::string(key), std::nullopt);
  Flush();
}

void PlayerPrefs::DeleteAll() {
  Store& store = OpenStore();
  store.cache.clear();
  store.pending.clear();
  store.pendingDeleteAll = true;
  Flush();
}

PrefsBatch::PrefsBatch() { ++OpenStore().batchDepth; }

PrefsBatch::~PrefsBatch() {
  if (--TheStore().batchDepth == 0) PlayerPrefs::Flush();
}

}  // namespace storage
