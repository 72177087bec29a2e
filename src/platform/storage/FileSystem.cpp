/*
 * Wraps the POSIX file calls so that each failure comes back as an errno value, and keeps one
 * process-wide pointer to the implementation in use. CurrentFileSystem follows that pointer on
 * every call, while ScopedFileSystem swaps it and puts the old one back, so nested scopes must end
 * in reverse order.
 */
#include "platform/storage/FileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace storage {
namespace {

// errno means something only after a failure; a success may leave an older value there.
int ErrnoOr0(int result) { return result == 0 ? 0 : errno; }

class Posix final : public FileSystem {
 public:
  int OpenForWrite(const std::string& path, int* fd) override {
    do {
      *fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    } while (*fd < 0 && errno == EINTR);
    return *fd < 0 ? errno : 0;
  }

  int Write(int fd, std::string_view bytes, std::size_t* written) override {
    ssize_t n;
    do {
      n = ::write(fd, bytes.data(), bytes.size());
    } while (n < 0 && errno == EINTR);
    *written = n < 0 ? 0 : static_cast<std::size_t>(n);
    return n < 0 ? errno : 0;
  }

  int Sync(int fd) override { return ErrnoOr0(::fsync(fd)); }

  // A close interrupted by a signal has still released the descriptor on Linux; never retry it.
  int Close(int fd) override { return ::close(fd) == 0 || errno == EINTR ? 0 : errno; }

  int Rename(const std::string& from, const std::string& to) override {
    return ErrnoOr0(std::rename(from.c_str(), to.c_str()));
  }

  int SyncDirectory(const std::string& dir) override {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    // Taken before close, which may change errno.
    const int err = ErrnoOr0(::fsync(fd));
    ::close(fd);
    return err;
  }

  int Unlink(const std::string& path) override { return ErrnoOr0(::unlink(path.c_str())); }
};

// Returns the pointer itself by reference so that a scope can replace it.
FileSystem*& Installed() {
  static FileSystem* fs = &PosixFileSystem();
  return fs;
}

}  // namespace

FileSystem& PosixFileSystem() {
  static Posix posix;
  return posix;
}

FileSystem& CurrentFileSystem() { return *Installed(); }

// `previous_` is read before the body overwrites the pointer. `fs` is not owned and must outlive
// the scope.
ScopedFileSystem::ScopedFileSystem(FileSystem& fs) : previous_(Installed()) { Installed() = &fs; }
ScopedFileSystem::~ScopedFileSystem() { Installed() = previous_; }

}  // namespace storage
