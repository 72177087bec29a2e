#pragma once
// Whether the player's progress is safely on disk: the preference store and the save file each
// say when they hold something they could not write, and every failed write is counted. The
// interface shows a notice while anything is unsaved; the bot's report carries the count.
#include <string_view>

namespace storage {

enum class SaveTarget { Preferences, SaveFile };

/// Shown on screen while progress cannot be saved.
inline constexpr std::string_view kCannotSaveNotice = "进度无法保存";

class SaveHealth {
 public:
  /// `target` holds values that are not on disk (or cannot be written at all), or no longer does.
  static void SetUnsaved(SaveTarget target, bool unsaved);
  static bool Unsaved(SaveTarget target);
  /// True while any target is unsaved: the notice is shown.
  static bool ProgressUnsaved();

  /// One write of the player's data failed (it stays in memory and is tried again).
  static void NoteWriteFailure();
  /// Failed writes since the process started (or the last Reset).
  static int writeFailures();

  /// Forgets everything (a new data directory; tests).
  static void Reset();
};

}  // namespace storage
