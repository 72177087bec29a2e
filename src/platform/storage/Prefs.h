#pragma once
// The player's preference store: typed values under string keys that last across runs.
#include <string>
#include <string_view>

namespace storage {

/// Reads cost no I/O (the whole store is cached in memory when it opens); every write is committed
/// to disk before it returns. A key holds one value of one type at a time; setting a key with
/// another type replaces it. Asking for a key with a type other than the one it holds gives the
/// absent value (or the given default), exactly as if the key were absent; HasKey is still true.
/// Main thread only.
///
/// A write that cannot reach the disk (busy for longer than the wait, disk full, read-only or
/// unopenable store) is kept in memory, read back as written, and tried again with the next write
/// or Flush; SaveHealth says the preferences are unsaved meanwhile. Nothing is ever half written.
class PlayerPrefs {
 public:
  /// Opens the store "<dir>/prefs.sqlite3" (closing any store already open). A damaged file is
  /// moved aside and a fresh store created; one that merely cannot be opened for writing is left
  /// in place and read as it is. Returns false when the store cannot take writes.
  static bool Open(std::string_view dir);
  /// Closes the store; the next access opens it again in PersistentDataPath(). Values not yet
  /// written are tried once more first.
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

  /// Writes every value not yet on disk, reopening a store that could not take writes; true when
  /// nothing is left unwritten.
  static bool Flush();
  static bool HasUnsavedValues();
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
