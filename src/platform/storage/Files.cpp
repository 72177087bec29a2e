/*
 * Reads whole files with a size limit and replaces them atomically through a temp file. Reads call
 * the system directly, while writes, deletes and renames go through CurrentFileSystem, so an
 * installed ScopedFileSystem affects only the latter. Failed steps of those go through Fail, which
 * logs them and returns false for the caller to pass on.
 */
#include "platform/storage/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/engine/Debug.h"
#include "platform/storage/FileSystem.h"

namespace storage {
namespace {

bool Fail(std::string_view step, const std::string& path, int err) {
  engine::Debug::LogError("storage: " + std::string(step) + " failed for " + path + ": " +
                          std::strerror(err));
  return false;
}

// "save.json" gives ".", "/save.json" gives "/", and "/a/save.json" gives "/a".
std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Write may take only part of the text: if 4 of 10 bytes go out, the next round offers the
// remaining 6.
int WriteAll(FileSystem& fs, int fd, std::string_view text) {
  while (!text.empty()) {
    std::size_t written = 0;
    if (const int err = fs.Write(fd, text, &written)) return err;
    if (written == 0) return EIO;  // No progress and no error: treat as an I/O failure, never spin.
    text.remove_prefix(written);
  }
  return 0;
}

}  // namespace

std::optional<std::string> ReadAllText(const std::string& path, std::size_t maxBytes, int* error) {
  int ignored = 0;
  int& err = error != nullptr ? *error : ignored;
  err = 0;
  // Non-blocking, so that opening a FIFO does not wait for a writer; only regular files are read.
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    // A failed open is returned without a log line, unlike the failures below.
    err = errno;
    return std::nullopt;
  }
  struct stat st {};
  // The open descriptor is checked, not the path, so the file checked is the one read.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    err = kNotARegularFile;
    engine::Debug::LogError("storage: " + path + " is not a regular file; it is not read");
    return std::nullopt;
  }
  std::string text;
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      err = errno;
      break;
    }
    if (n == 0) break;
    // Tested before appending, so `text` never exceeds the limit. With a limit of 10000, a block
    // of 8192 fits, and a further 1808 bytes still pass but 1809 do not.
    if (text.size() + static_cast<std::size_t>(n) > maxBytes) {
      err = EFBIG;
      break;
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (err == EFBIG) {
    engine::Debug::LogError("storage: " + path + " is larger than " + std::to_string(maxBytes) + " bytes");
  } else if (err != 0) {
    engine::Debug::LogError("storage: read failed for " + path + ": " + std::strerror(err));
  }
  // A partial read is dropped, never returned as the whole content.
  if (err != 0) return std::nullopt;
  return text;
}

std::string DescribeReadError(int error) {
  // kNotARegularFile is not an errno value, so strerror has no text for it.
  return error == kNotARegularFile ? "it is not a regular file" : std::strerror(error);
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

bool IsSymlink(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool DeleteFile(const std::string& path) {
  const int err = CurrentFileSystem().Unlink(path);
  return err == 0 || err == ENOENT || Fail("delete", path, err);
}

std::optional<std::string> MoveAside(const std::string& path) {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  std::string aside = path + ".corrupt-" + stamp;
  // rename would replace an existing file, so a free name is sought first; a second move in the
  // same second gets "-1".
  for (int n = 1; FileExists(aside); ++n) aside = path + ".corrupt-" + stamp + "-" + std::to_string(n);
  if (const int err = CurrentFileSystem().Rename(path, aside)) {
    Fail("move aside", path, err);
    return std::nullopt;
  }
  return aside;
}

bool WriteAllTextAtomic(const std::string& path, std::string_view text, bool* inPlace) {
  bool ignored = false;
  bool& replaced = inPlace != nullptr ? *inPlace : ignored;
  replaced = false;
  FileSystem& fs = CurrentFileSystem();
  // The rename below would replace the link itself, not the file it points to.
  if (IsSymlink(path)) return Fail("write (it is a symbolic link, left as it is)", path, ELOOP);
  const std::string temp = path + ".tmp";
  // A temp file left by a crash, or a link planted in its place, would make every save fail.
  if (const int err = fs.Unlink(temp); err != 0 && err != ENOENT)
    return Fail("removal of the old temp file", temp, err);
  int fd = -1;
  if (const int err = fs.OpenForWrite(temp, &fd)) return Fail("open of the temp file", temp, err);

  // Only removes the temp file and reports; the descriptor must already be closed.
  auto abandon = [&](std::string_view step, int err) {
    fs.Unlink(temp);
    return Fail(step, temp, err);
  };
  if (const int err = WriteAll(fs, fd, text)) {
    fs.Close(fd);
    return abandon("write", err);
  }
  // The data must reach the disk before the rename, or a crash could leave the new name on
  // incomplete content.
  if (const int err = fs.Sync(fd)) {
    fs.Close(fd);
    return abandon("fsync", err);
  }
  // No second close on failure: the descriptor may already be released and its number reused.
  if (const int err = fs.Close(fd)) return abandon("close", err);
  if (const int err = fs.Rename(temp, path)) return abandon("rename over " + path, err);
  // Set before the directory sync, so a caller getting false can still tell that the new content
  // is in place.
  replaced = true;
  if (const int err = fs.SyncDirectory(DirectoryOf(path))) {
    return Fail("fsync of the directory", DirectoryOf(path), err);
  }
  return true;
}

}  // namespace storage
