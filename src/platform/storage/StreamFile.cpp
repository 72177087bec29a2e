/*
 * Writes a regular file through a raw descriptor. Create opens, checks and empties it before
 * handing out the object that owns the descriptor until its destructor closes it; Append and Sync
 * then report failures as errno values.
 */
#include "platform/storage/StreamFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace storage {

std::unique_ptr<StreamFile> StreamFile::Create(const std::string& path, std::string& error) {
  // Non-blocking, so a FIFO without a reader fails at once instead of waiting for one.
  int fd;
  do {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    error = errno == ENXIO ? "it is not a regular file" : std::strerror(errno);  // a FIFO without a reader
    return nullptr;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    error = "it is not a regular file";
    return nullptr;
  }
  // Emptied only after the type check, hence no O_TRUNC at open. Clearing the status flags drops
  // O_NONBLOCK for the later writes, and the message is taken before close, which may change
  // errno.
  if (::ftruncate(fd, 0) != 0 || ::fcntl(fd, F_SETFL, 0) != 0) {
    error = std::strerror(errno);
    ::close(fd);
    return nullptr;
  }
  return std::unique_ptr<StreamFile>(new StreamFile(path, fd));
}

StreamFile::~StreamFile() { ::close(fd_); }

int StreamFile::Append(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    // A write may be partial: with 4 of 10 bytes taken, the next round sends the remaining 6.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

int StreamFile::Sync() { return ::fsync(fd_) == 0 ? 0 : errno; }

}  // namespace storage
