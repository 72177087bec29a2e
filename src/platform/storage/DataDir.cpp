#include "platform/storage/DataDir.h"

#include <SDL.h>  // Required for: SDL_GetPrefPath
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/engine/Debug.h"

namespace storage {
namespace {

constexpr const char* kAppName = "steelfield";

std::optional<std::string>& Override() {
  static std::optional<std::string> dir;
  return dir;
}

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// mkdir -p; true when the directory exists afterwards.
bool CreateDirectories(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  const std::size_t slash = path.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !CreateDirectories(path.substr(0, slash))) return false;
  return ::mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}

std::string DefaultDataPath() {
  if (char* pref = SDL_GetPrefPath("", kAppName)) {
    std::string path = WithoutTrailingSlash(pref);
    SDL_free(pref);
    return path;
  }
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    return JoinPath(xdg, kAppName);
  }
  const char* home = std::getenv("HOME");
  return JoinPath(JoinPath(home != nullptr && home[0] != '\0' ? home : "/tmp", ".local/share"), kAppName);
}

bool Ensure(const std::string& dir) {
  if (CreateDirectories(dir)) return true;
  engine::Debug::LogError("storage: cannot create data directory " + dir + ": " + std::strerror(errno));
  return false;
}

}  // namespace

const std::string& PersistentDataPath() {
  std::optional<std::string>& dir = Override();
  if (!dir) {
    dir = DefaultDataPath();
    Ensure(*dir);
  }
  return *dir;
}

bool SetPersistentDataPath(std::string_view dir) {
  Override() = WithoutTrailingSlash(std::string(dir));
  return Ensure(*Override());
}

std::string JoinPath(std::string_view dir, std::string_view name) {
  while (!name.empty() && name.front() == '/') name.remove_prefix(1);
  std::string path(dir);
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
  return path;
}

}  // namespace storage
