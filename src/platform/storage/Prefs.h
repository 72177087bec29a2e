#pragma once
// The player's preference store: typed values under string keys that last across runs.
#include <string>
#include <string_view>

namespace storage {

/// Reads cost no I/O (the whole store is cached in memory when it opens); a write is committed
/// to disk before it returns unless the store refuses it. A key holds one value of one type at a
/// time; setting a key with another type replaces it. Asking for a key with a type other than the
/// one it holds gives the absent value (or the given default), exactly as if the key were absent;
/// HasKey is still true. Main thread only.
///
/// A write that cannot reach the disk (another program holding the store, disk full, read-only or
/// unopenable store) is kept in memory, read back as written, and tried again by the store's own
/// writer thread, soon and then every quarter of a second, so it lands as soon as the store frees
/// up; the game never waits for a busy store. SaveHealth says the preferences are unsaved
/// meanwhile. Nothing is ever half written.
class PlayerPrefs {
 public:
  /// Opens the store "<dir>/prefs.sqlite3" (closing any store already open). A damaged file is
  /// moved aside and a fresh store created; one that merely cannot be opened for writing is left
  /// in place and read as it is. Returns false when the store cannot take writes.
  static bool Open(std::string_view dir);
  /// Closes the store; the next access opens it again in PersistentDataPath(). Values not yet
  /// written are tried once more first, waiting a moment for a store another program holds.
  static void Close();
  static bool IsOpen();

  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static bool HasKey(std::string_view key);

  static void SetInt(std::string_view key, int value);
  /// NaN and infinities are refused with an error line.
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  /// Tries now to write every value not yet on disk, reopening a store that could not take
  /// writes, without waiting for a busy one; true when nothing is left unwritten.
  static bool Flush();
  static bool HasUnsavedValues();
  /// True while the values not yet written wait only for another program to free the store, for
  /// less than the few seconds after which that counts as a failed write.
  static bool WaitsForBusyStore();
};

/// Makes the writes of its lifetime one transaction: they reach the disk together when the
/// outermost batch ends, or not at all (a purchase takes the coins and grants the weapon at once).
class PrefsBatch {
 public:
  PrefsBatch();
  ~PrefsBatch();
  PrefsBatch(const PrefsBatch&) = delete;
  PrefsBatch& operator=(const PrefsBatch&) = delete;
};

}  // namespace storage
