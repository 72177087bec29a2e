#include "platform/storage/Prefs.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/engine/Debug.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/PrefsDatabase.h"
#include "platform/storage/SaveHealth.h"

namespace storage {
namespace {

constexpr const char* kFileName = "prefs.sqlite3";

// Retries of held values: soon after the store refused, then further apart, never more than a
// blink, so a store that frees up takes them at once.
constexpr std::chrono::milliseconds kFirstRetry{25};
constexpr std::chrono::milliseconds kLongestRetry{250};
// A store held by another program this long counts as a failed write (as a full disk does).
constexpr std::chrono::seconds kBusyCountsAsFailure{10};
// The last try as the store closes (the game is quitting): another program may hold the store
// for a moment.
constexpr int kLastTryMilliseconds = 2000;

// The main thread reads and writes `cache` alone; everything under `mutex` is shared with the
// writer thread, which takes held values to the disk. No write ever waits for a busy store while
// holding the mutex: a refused write is left to the writer thread's next try.
struct Store {
  std::string path;
  PrefCache cache;  // what the game reads: the disk with every pending change applied

  std::mutex mutex;
  std::unique_ptr<PrefsDatabase> database;
  bool pendingDeleteAll = false;
  PendingWrites pending;
  int batchDepth = 0;
  bool retrying = false;  // the store refused: the writer thread tries again
  // While another program holds the store: since when, and whether it was counted as a failure.
  std::optional<std::chrono::steady_clock::time_point> busySince;
  bool busyCounted = false;
  std::optional<PrefCache> reread;  // a reopened store's rows with the pending changes laid over
  std::atomic<bool> rereadReady = false;

  std::condition_variable wake;
  bool stop = false;
  std::thread writer;

  ~Store();  // stops the writer thread of a store never closed
};

void StopWriter(Store& store);
Store::~Store() { StopWriter(*this); }

Store& TheStore() {
  static Store store;
  return store;
}

bool HasPending(const Store& store) { return store.pendingDeleteAll || !store.pending.empty(); }

void LayPendingOver(const Store& store, PrefCache& rows) {
  if (store.pendingDeleteAll) rows.clear();
  for (const auto& [key, value] : store.pending) {
    if (value) {
      rows.insert_or_assign(key, *value);
    } else if (const auto it = rows.find(key); it != rows.end()) {
      rows.erase(it);
    }
  }
}

// Under the mutex.
void UpdateHealth(const Store& store) {
  SaveHealth::SetUnsaved(SaveTarget::Preferences, HasPending(store) || !store.database->writable());
}

// A store that could not take writes may since have become writable (space freed, the other
// program gone): open it again; what it holds, with the pending changes laid over, becomes what
// the game reads at its next access. Under the mutex.
void Reopen(Store& store) {
  PrefCache onDisk;
  std::unique_ptr<PrefsDatabase> database = PrefsDatabase::Open(store.path, onDisk, /*retry=*/true);
  if (!database->writable()) return;
  store.database = std::move(database);
  LayPendingOver(store, onDisk);
  store.reread = std::move(onDisk);
  store.rereadReady = true;
}

enum class Outcome { Written, Busy, Refused };

// One try at writing every pending change, waiting `busyMilliseconds` for a store another
// program holds. Under the mutex.
Outcome Attempt(Store& store, int busyMilliseconds, bool report) {
  if (!store.database->writable()) Reopen(store);
  const bool written = store.database->Apply(store.pendingDeleteAll, store.pending, busyMilliseconds, report);
  if (written) {
    store.pendingDeleteAll = false;
    store.pending.clear();
    if (store.retrying)
      engine::Debug::Log("prefs: the values held in memory are now written to " + store.path);
    store.retrying = false;
    store.busySince.reset();
    store.busyCounted = false;
  }
  UpdateHealth(store);
  return written ? Outcome::Written : store.database->refusedBusy() ? Outcome::Busy : Outcome::Refused;
}

void NoteHeld(const Store& store) {
  SaveHealth::NoteWriteFailure();
  engine::Debug::LogError("prefs: " + std::to_string(store.pending.size()) +
                          " value(s) kept in memory until " + store.path + " takes writes again");
}

// A busy store is waited for without a word for a while, and then counts as a failure once.
void NoteBusy(Store& store) {
  const auto now = std::chrono::steady_clock::now();
  if (!store.busySince) {
    store.busySince = now;
    engine::Debug::Log("prefs: " + store.path + " is held by another program; " +
                       std::to_string(store.pending.size()) + " value(s) wait in memory until it is free");
  } else if (!store.busyCounted && now - *store.busySince >= kBusyCountsAsFailure) {
    store.busyCounted = true;
    NoteHeld(store);
  }
}

void WriterLoop(Store& store) {
  std::unique_lock lock(store.mutex);
  std::chrono::milliseconds wait = kFirstRetry;
  while (!store.stop) {
    if (!store.retrying) {
      store.wake.wait(lock, [&] { return store.stop || store.retrying; });
      wait = kFirstRetry;
      continue;
    }
    store.wake.wait_for(lock, wait, [&] { return store.stop; });
    if (store.stop) break;
    // Half of a batch never lands alone; its end writes it whole.
    if (store.batchDepth > 0 || !HasPending(store)) {
      store.retrying = HasPending(store);
      continue;
    }
    switch (Attempt(store, 0, /*report=*/false)) {
      case Outcome::Written:
        break;
      case Outcome::Busy:
        NoteBusy(store);
        [[fallthrough]];
      case Outcome::Refused:
        wait = std::min(wait * 2, kLongestRetry);
    }
  }
}

void StopWriter(Store& store) {
  if (!store.writer.joinable()) return;
  {
    const std::lock_guard lock(store.mutex);
    store.stop = true;
  }
  store.wake.notify_all();
  store.writer.join();
  store.stop = false;
}

// Takes what a reopened store holds as the values the game reads. Main thread.
void TakeReread(Store& store) {
  if (!store.rereadReady) return;
  const std::lock_guard lock(store.mutex);
  if (!store.reread) return;
  store.cache = std::move(*store.reread);
  LayPendingOver(store, store.cache);  // changes made since it was read
  store.reread.reset();
  store.rereadReady = false;
}

// Opens the store in the data directory on first use, so a read never finds it closed.
Store& OpenStore() {
  Store& store = TheStore();
  if (!PlayerPrefs::IsOpen()) PlayerPrefs::Open(PersistentDataPath());
  TakeReread(store);
  return store;
}

template <typename T>
const T* Find(std::string_view key) {
  Store& store = OpenStore();
  const auto it = store.cache.find(key);
  return it == store.cache.end() ? nullptr : std::get_if<T>(&it->second);
}

void Change(std::string_view key, std::optional<PrefValue> value) {
  Store& store = TheStore();
  {
    const std::lock_guard lock(store.mutex);
    store.pending.insert_or_assign(std::string(key), std::move(value));
  }
  PlayerPrefs::Flush();
}

void Set(std::string_view key, PrefValue value) {
  Store& store = OpenStore();
  const auto it = store.cache.find(key);
  if (it != store.cache.end() && it->second == value) return;  // On disk, or pending already.
  store.cache.insert_or_assign(std::string(key), value);
  Change(key, std::move(value));
}

}  // namespace

bool PlayerPrefs::Open(std::string_view dir) {
  Close();  // The store open now gets its last chance to write what it holds.
  Store& store = TheStore();
  store.path = JoinPath(dir, kFileName);
  bool writable;
  {
    const std::lock_guard lock(store.mutex);
    store.database = PrefsDatabase::Open(store.path, store.cache);
    UpdateHealth(store);
    writable = store.database->writable();
  }
  store.writer = std::thread(WriterLoop, std::ref(store));
  return writable;
}

void PlayerPrefs::Close() {
  Store& store = TheStore();
  StopWriter(store);
  const std::lock_guard lock(store.mutex);
  if (store.database && HasPending(store) &&
      Attempt(store, kLastTryMilliseconds, /*report=*/true) != Outcome::Written) {
    engine::Debug::LogError("prefs: closing with values that could not be written to " + store.path);
  }
  store.database.reset();
  store.path.clear();
  store.cache.clear();
  store.pendingDeleteAll = false;
  store.pending.clear();
  store.batchDepth = 0;
  store.retrying = false;
  store.busySince.reset();
  store.busyCounted = false;
  store.reread.reset();
  store.rereadReady = false;
  SaveHealth::SetUnsaved(SaveTarget::Preferences, false);
}

bool PlayerPrefs::IsOpen() {
  Store& store = TheStore();
  const std::lock_guard lock(store.mutex);
  return store.database != nullptr;
}

bool PlayerPrefs::Flush() {
  Store& store = TheStore();
  bool written;
  {
    const std::lock_guard lock(store.mutex);
    if (!store.database) return true;  // Nothing was written since it closed.
    if (!HasPending(store) || store.batchDepth > 0) return !HasPending(store);
    // Never waits for a store another program holds: the writer thread waits instead.
    const Outcome outcome = Attempt(store, 0, /*report=*/true);
    written = outcome == Outcome::Written;
    if (outcome == Outcome::Busy) NoteBusy(store);
    if (outcome == Outcome::Refused) NoteHeld(store);
    if (!written && !store.retrying) {
      store.retrying = true;
      store.wake.notify_all();
    }
  }
  TakeReread(store);
  return written;
}

bool PlayerPrefs::HasUnsavedValues() {
  Store& store = TheStore();
  const std::lock_guard lock(store.mutex);
  return HasPending(store);
}

bool PlayerPrefs::WaitsForBusyStore() {
  Store& store = TheStore();
  const std::lock_guard lock(store.mutex);
  return HasPending(store) && store.busySince && !store.busyCounted;
}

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
  Change(key, std::nullopt);
}

void PlayerPrefs::DeleteAll() {
  Store& store = OpenStore();
  store.cache.clear();
  {
    const std::lock_guard lock(store.mutex);
    store.pending.clear();
    store.pendingDeleteAll = true;
  }
  Flush();
}

PrefsBatch::PrefsBatch() {
  Store& store = OpenStore();
  const std::lock_guard lock(store.mutex);
  ++store.batchDepth;
}

PrefsBatch::~PrefsBatch() {
  Store& store = TheStore();
  bool outermost;
  {
    const std::lock_guard lock(store.mutex);
    outermost = --store.batchDepth == 0;
  }
  if (outermost) PlayerPrefs::Flush();
}

}  // namespace storage
