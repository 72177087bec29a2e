#pragma once
// The persistent data directory: where the save file, the preferences and the analytics log live.
#include <string>
#include <string_view>

namespace storage {

/// The directory for the game's lasting data, created if missing. Defaults to the per-user
/// place (SDL's pref path, else $XDG_DATA_HOME/steelfield or ~/.local/share/steelfield) until
/// SetPersistentDataPath moves it. No trailing separator.
const std::string& PersistentDataPath();

/// Moves the data directory (the --data-dir override; tests use a fresh temporary one) and
/// creates it. Returns false, with an error line, when it cannot be created; the path is set anyway.
bool SetPersistentDataPath(std::string_view dir);

/// `dir` and `name` joined by exactly one '/'.
std::string JoinPath(std::string_view dir, std::string_view name);

}  // namespace storage
