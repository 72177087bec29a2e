#include "platform/storage/Prefs.h"

#include <cmath>
#include <memory>

#include "platform/engine/Debug.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/PrefsDatabase.h"

namespace storage {
namespace {

constexpr const char* kFileName = "prefs.sqlite3";

struct Store {
  std::unique_ptr<PrefsDatabase> database;
  PrefCache cache;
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

// After a failed write the outcome on disk may be unknown (a commit can fail after reaching the
// file); ask the store what it holds now so the cache never claims more or less than the disk.
void Resync(Store& store, std::string_view key) {
  std::optional<PrefValue> stored;
  if (!store.database->LoadOne(key, stored)) return;
  if (stored) {
    store.cache.insert_or_assign(std::string(key), std::move(*stored));
  } else if (const auto it = store.cache.find(key); it != store.cache.end()) {
    store.cache.erase(it);
  }
}

void Set(std::string_view key, PrefValue value) {
  Store& store = OpenStore();
  const auto it = store.cache.find(key);
  if (it != store.cache.end() && it->second == value) return;  // Already on disk.
  if (store.database->Put(key, value)) {
    if (it != store.cache.end()) {
      it->second = std::move(value);
    } else {
      store.cache.emplace(std::string(key), std::move(value));
    }
  } else {
    Resync(store, key);
  }
}

}  // namespace

bool PlayerPrefs::Open(std::string_view dir) {
  Store& store = TheStore();
  store.database.reset();
  store.database = PrefsDatabase::Open(JoinPath(dir, kFileName), store.cache);
  return store.database->persistent();
}

void PlayerPrefs::Close() {
  Store& store = TheStore();
  store.database.reset();
  store.cache.clear();
}

bool PlayerPrefs::IsOpen() { return TheStore().database != nullptr; }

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
  if (store.database->Delete(key)) {
    store.cache.erase(it);
  } else {
    Resync(store, key);
  }
}

void PlayerPrefs::DeleteAll() {
  Store& store = OpenStore();
  if (store.database->DeleteAll()) {
    store.cache.clear();
  } else {
    store.database->LoadAll(store.cache);
  }
}

}  // namespace storage
