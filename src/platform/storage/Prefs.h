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
class PlayerPrefs {
 public:
  /// Opens the store "<dir>/prefs.sqlite3" (closing any store already open). A corrupt or
  /// unreadable file is moved aside and a fresh store created. Returns false when no file could be
  /// used; the game then runs on a store that lasts only for this session.
  static bool Open(std::string_view dir);
  /// Closes the store; the next access opens it again in PersistentDataPath().
  static void Close();
  static bool IsOpen();

  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static bool HasKey(std::string_view key);

  /// A write that fails to commit (disk full, read-only store) logs an error and leaves the
  /// value read back equal to what the store on disk holds.
  static void SetInt(std::string_view key, int value);
  /// NaN and infinities are refused with an error line.
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
};

}  // namespace storage
