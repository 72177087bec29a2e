#include "platform/storage/Files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/engine/Debug.h"
#include "platform/storage/FileSystem.h"

namespace storage {
namespace {

bool Fail(std::string_view step, const std::string& path, int err) {
  engine::Debug::LogError("storage: " + std::string(step) + " failed for " + path + ": " +
                          std::strerror(err));
  return false;
}

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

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

std::optional<std::string> ReadAllText(const std::string& path, std::size_t maxBytes) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  std::string text;
  char buffer[8192];
  std::size_t n;
  bool tooLarge = false;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    if (text.size() + n > maxBytes) {
      tooLarge = true;
      break;
    }
    text.append(buffer, n);
  }
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (tooLarge) {
    engine::Debug::LogError("storage: " + path + " is larger than " + std::to_string(maxBytes) + " bytes");
    return std::nullopt;
  }
  if (failed) {
    engine::Debug::LogError("storage: read failed for " + path);
    return std::nullopt;
  }
  return text;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

bool DeleteFile(const std::string& path) {
  const int err = CurrentFileSystem().Unlink(path);
  return err == 0 || err == ENOENT || Fail("delete", path, err);
}

bool WriteAllTextAtomic(const std::string& path, std::string_view text) {
  FileSystem& fs = CurrentFileSystem();
  const std::string temp = path + ".tmp";
  int fd = -1;
  if (const int err = fs.OpenForWrite(temp, &fd)) return Fail("open of the temp file", temp, err);

  auto abandon = [&](std::string_view step, int err) {
    fs.Unlink(temp);
    return Fail(step, temp, err);
  };
  if (const int err = WriteAll(fs, fd, text)) {
    fs.Close(fd);
    return abandon("write", err);
  }
  if (const int err = fs.Sync(fd)) {
    fs.Close(fd);
    return abandon("fsync", err);
  }
  if (const int err = fs.Close(fd)) return abandon("close", err);
  if (const int err = fs.Rename(temp, path)) return abandon("rename over " + path, err);
  if (const int err = fs.SyncDirectory(DirectoryOf(path))) {
    return Fail("fsync of the directory", DirectoryOf(path), err);
  }
  return true;
}

}  // namespace storage
