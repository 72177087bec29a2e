#pragma once
// The persistent data directory: where the save file, the preferences and the analytics log live.
#include <optional>
#include <string>
#include <string_view>

namespace storage {

/// The directory for the game's lasting data, created if missing. Defaults to the per-user
/// place (DefaultDataPath) until SetPersistentDataPath moves it; empty when there is no per-user
/// place. No trailing separator.
const std::string& PersistentDataPath();

/// Moves the data directory (the --data-dir override; tests use a fresh temporary one) and
/// creates it. Returns false, with an error line and `*error` set, when it cannot be created;
/// the path is set anyway.
bool SetPersistentDataPath(std::string_view dir, std::string* error = nullptr);

/// The per-user data directory: $XDG_DATA_HOME/steelfield when that is an absolute path, else
/// <home>/.local/share/steelfield with the home from $HOME when absolute, else the account's home
/// from the password database. Nothing when there is no home at all: the game never falls back
/// to a directory that another account could create first.
std::optional<std::string> DefaultDataPath();
/// The same choice from given values (null: unset), so each case can be checked.
std::optional<std::string> DefaultDataPathFrom(const char* xdgDataHome, const char* home,
                                               const char* accountHome);

/// The per-user cache directory, for what the game can make again but keeps to save time:
/// $XDG_CACHE_HOME/steelfield when that is an absolute path, else <home>/.cache/steelfield with
/// the home chosen as for the data directory. Not created here.
std::optional<std::string> DefaultCachePath();
std::optional<std::string> DefaultCachePathFrom(const char* xdgCacheHome, const char* home,
                                                const char* accountHome);
/// Creates `dir` and its parents where missing; whether it is a directory afterwards.
bool EnsureDirectory(const std::string& dir);

/// Makes this process the only one using `dir`: an exclusive flock on "<dir>/steelfield.lock",
/// held until the process ends (the kernel releases it on a crash too). False, with `error`
/// saying why, when another process holds it. A directory where the lock file cannot be made
/// (read-only) is used unlocked with a warning: no process can write there anyway.
bool LockDataDirectory(const std::string& dir, std::string& error);

/// `dir` and `name` joined by exactly one '/'.
std::string JoinPath(std::string_view dir, std::string_view name);

}  // namespace storage
