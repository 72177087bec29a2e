#pragma once
// The save file "SavedGame.json": the current progress record guarded by a SHA-256 digest.
#include <string>
#include <string_view>

#include "progress/SaveData.h"

/// A file that does not verify (changed by hand, damaged, not a record) resets progress to a new
/// record; the old file is moved aside as "SavedGame.json.corrupt-<UTC time>". A file that cannot
/// be read (permission, I/O error) is kept untouched and the game plays on the defaults without
/// writing over it. Saves replace the file atomically, so a crash mid-save leaves the old or the
/// new record. A save that cannot be written is held in memory (the next load returns it) and
/// tried again at the next save, or as soon as the preferences it waits for are written;
/// SaveHealth says so meanwhile.
class SaveLoad {
 public:
  SaveLoad() = default;

  /// Loads the file onto SaveData::Instance, or creates the file when there is none.
  static void LoadProgress();
  /// Computes the digest of SaveData::Instance and writes it, after every preference value not
  /// yet written: the file never gets ahead of the coins and weapons that go with it. A failed
  /// write logs an error, keeps the previous file and holds the record in memory.
  static void SaveProgress();
  /// Writes the record held in memory because the preferences it goes with could not be
  /// written, once they are (the store frees up). Called after every frame; free when none is held.
  static void SaveHeldProgress();
  /// Deletes the file if it exists.
  static void DeleteProgress();
  /// A copy of the current record with an empty digest.
  static SaveData SaveObjectCreator();
  /// The digest text of the current record: the copy above in the file's layout.
  static std::string SaveObjectJSON();
  /// SHA-256 of `saveContent` (UTF-8) as 64 lower-case hex digits.
  static std::string HashGenerator(std::string_view saveContent);

 private:
  static std::string GetSavePath();
};
