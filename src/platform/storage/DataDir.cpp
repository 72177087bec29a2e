/*
 * Chooses, creates and locks the directories the game keeps its data in. The functions ending in
 * From work out a path purely from the values passed to them, while DefaultDataPath and
 * DefaultCachePath gather those values from the environment and the user account. The data path in
 * use lives in one function-local static, filled either by SetPersistentDataPath or by the first
 * call to PersistentDataPath. Locking is a separate step that takes the directory as an argument
 * and leaves that static alone.
 */
#include "platform/storage/DataDir.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#ifdef __ANDROID__
#include <SDL.h>  // Required for: SDL_GetPrefPath
#endif

#include "platform/engine/Debug.h"

namespace storage {
namespace {

constexpr const char* kAppName = "steelfield";
constexpr const char* kLockName = "steelfield.lock";

// Unset means no path has been chosen yet; an empty string means the search ran and found no home.
std::optional<std::string>& Override() {
  static std::optional<std::string> dir;
  return dir;
}

// "/data//" becomes "/data", but "/" stays as it is, since stripping it would leave an empty path.
std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// A variable that is set but empty fails this test too, so it is treated like an unset one.
bool Absolute(const char* path) { return path != nullptr && path[0] == '/'; }

// mkdir -p; 0 when the directory exists afterwards, else the errno of the failing step.
int CreateDirectories(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
  const std::size_t slash = path.find_last_of('/');
  // A slash at index 0 is the root and ends the recursion. For "/a/b/c" with only "/a" present,
  // the calls go down to "/a", then make "/a/b" and "/a/b/c" on the way back.
  if (slash != std::string::npos && slash > 0) {
    if (const int err = CreateDirectories(path.substr(0, slash))) return err;
  }
  // EEXIST counts as success because another process may make the directory between the stat and
  // this call.
  return ::mkdir(path.c_str(), 0755) == 0 || errno == EEXIST ? 0 : errno;
}

std::optional<std::string> AccountHome() {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when the system states no limit, hence the fallback size.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr)
    return std::nullopt;
  // pw_dir points into the local buffer, so it is copied before the buffer goes.
  return std::string(found->pw_dir);
}

bool Ensure(const std::string& dir, std::string* error) {
  const int err = CreateDirectories(dir);
  if (err == 0) return true;
  const std::string why = "cannot create data directory " + dir + ": " + std::strerror(err);
  engine::Debug::LogError("storage: " + why);
  if (error != nullptr) *error = why;
  return false;
}

// The game's directory under an XDG base directory: `xdgHome` when it is absolute (a relative one
// is invalid and ignored, as the base directory rules say), else `underHome` in the home directory.
std::optional<std::string> XdgPathFrom(const char* xdgHome, const char* underHome, const char* home,
                                       const char* accountHome) {
  if (Absolute(xdgHome)) return JoinPath(WithoutTrailingSlash(xdgHome), kAppName);
  const char* base = Absolute(home) ? home : Absolute(accountHome) ? accountHome : nullptr;
  if (base == nullptr) return std::nullopt;
  // With home "/home/u" and ".local/share" this gives "/home/u/.local/share/steelfield".
  return JoinPath(JoinPath(WithoutTrailingSlash(base), underHome), kAppName);
}

}  // namespace

std::optional<std::string> DefaultDataPathFrom(const char* xdgDataHome, const char* home,
                                               const char* accountHome) {
  return XdgPathFrom(xdgDataHome, ".local/share", home, accountHome);
}

std::optional<std::string> DefaultDataPath() {
#ifdef __ANDROID__
  if (char* pref = SDL_GetPrefPath("", kAppName)) {
    std::string path = WithoutTrailingSlash(pref);
    SDL_free(pref);
    return path;
  }
  return std::nullopt;
#else
  const std::optional<std::string> account = AccountHome();
  return DefaultDataPathFrom(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"),
                             account ? account->c_str() : nullptr);
#endif
}

std::optional<std::string> DefaultCachePathFrom(const char* xdgCacheHome, const char* home,
                                                const char* accountHome) {
  return XdgPathFrom(xdgCacheHome, ".cache", home, accountHome);
}

std::optional<std::string> DefaultCachePath() {
  const std::optional<std::string> account = AccountHome();
  return DefaultCachePathFrom(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"),
                              account ? account->c_str() : nullptr);
}

// Unlike Ensure, this logs nothing and drops the errno.
bool EnsureDirectory(const std::string& dir) { return CreateDirectories(dir) == 0; }

const std::string& PersistentDataPath() {
  std::optional<std::string>& dir = Override();
  if (!dir) {
    const std::optional<std::string> home = DefaultDataPath();
    if (!home)
      engine::Debug::LogError("storage: this account has no home directory to keep the game's data in");
    // The result is kept even when empty, so the search and its error message happen once. A
    // failed creation is only logged, and the path is still returned.
    dir = home.value_or(std::string());
    if (!dir->empty()) Ensure(*dir, nullptr);
  }
  return *dir;
}

bool SetPersistentDataPath(std::string_view dir, std::string* error) {
  // The new path is stored before the directory is made, so it stays in force even when this
  // returns false.
  Override() = WithoutTrailingSlash(std::string(dir));
  return Ensure(*Override(), error);
}

bool LockDataDirectory(const std::string& dir, std::string& error) {
  const std::string path = JoinPath(dir, kLockName);
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  // A file that can't be opened for writing may still be readable, and flock works on a read-only
  // descriptor.
  if (fd < 0 && (errno == EROFS || errno == EACCES))
    fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    // On a read-only file system without a lock file, the second open ends in ENOENT. True
    // therefore means the caller may go on, not that a lock is held.
    if (errno == ENOENT || errno == EROFS || errno == EACCES) {
      engine::Debug::LogWarning("storage: cannot make the lock file " + path + " (" + std::strerror(errno) +
                                "); the data directory is used without a lock");
      return true;
    }
    error = "cannot open the lock file " + path + ": " + std::strerror(errno);
    return false;
  }
  int rc;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    // Saved first because close may overwrite errno.
    const int err = errno;
    ::close(fd);
    error = err == EWOULDBLOCK ? "Steelfield is already running with the data in " + dir +
                                     "; close it first (or give this copy another --data-dir)"
                               : "cannot lock " + path + ": " + std::strerror(err);
    return false;
  }
  // The descriptor stays open, and so the lock held, until the process ends.
  return true;
}

// Leading slashes of the name are dropped so it stays below the directory: "/a/" and "/b" give
// "/a/b". An empty directory yields the bare name, a relative path.
std::string JoinPath(std::string_view dir, std::string_view name) {
  while (!name.empty() && name.front() == '/') name.remove_prefix(1);
  std::string path(dir);
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
  return path;
}

}  // namespace storage
