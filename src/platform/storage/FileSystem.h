#pragma once
// The system calls behind the storage layer's file writes, behind one interface so tests can make
// any single step fail (disk full, I/O error) and check what is left on disk.
#include <cstddef>
#include <string>
#include <string_view>

namespace storage {

/// Every operation returns 0 on success or the errno value of the failure.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  /// Opens `path` for writing, creating it or truncating it (never following a symlink).
  virtual int OpenForWrite(const std::string& path, int* fd) = 0;
  /// Writes some of `bytes`; `*written` says how many (a short write is not a failure).
  virtual int Write(int fd, std::string_view bytes, std::size_t* written) = 0;
  virtual int Sync(int fd) = 0;
  virtual int Close(int fd) = 0;
  virtual int Rename(const std::string& from, const std::string& to) = 0;
  /// Makes a rename inside `dir` durable (fsync of the directory itself).
  virtual int SyncDirectory(const std::string& dir) = 0;
  virtual int Unlink(const std::string& path) = 0;
};

/// The real POSIX calls.
FileSystem& PosixFileSystem();

/// The file system in use now: the POSIX one unless a ScopedFileSystem is installed.
FileSystem& CurrentFileSystem();

/// Installs `fs` for its lifetime and restores the previous one afterwards.
class ScopedFileSystem {
 public:
  explicit ScopedFileSystem(FileSystem& fs);
  ~ScopedFileSystem();
  ScopedFileSystem(const ScopedFileSystem&) = delete;
  ScopedFileSystem& operator=(const ScopedFileSystem&) = delete;

 private:
  FileSystem* previous_;
};

}  // namespace storage
