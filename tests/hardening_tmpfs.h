#pragma once
// A tiny memory file system mounted for one test, to run out of space or turn read-only for
// real. Mounting needs privilege; mounted() is false where it is not permitted, and the test
// then falls back to injected failures or skips.
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

class SmallTmpfs {
 public:
  explicit SmallTmpfs(const std::string& sizeOption) {
    std::string pattern = (std::filesystem::temp_directory_path() / "steelfield-tmpfs-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return;
    dir_ = pattern;
    const std::string options = "size=" + sizeOption + ",mode=0755";
    mounted_ = ::mount("tmpfs", dir_.c_str(), "tmpfs", 0, options.c_str()) == 0;
  }

  ~SmallTmpfs() {
    if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
    if (!dir_.empty()) ::rmdir(dir_.c_str());
  }

  SmallTmpfs(const SmallTmpfs&) = delete;
  SmallTmpfs& operator=(const SmallTmpfs&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& dir() const { return dir_; }

  /// Writes a filler file until the file system refuses more: no page is left free.
  void FillUp() {
    const int fd = ::open(FillerPath().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return;
    const std::string chunk(512, 'f');
    for (std::size_t size = chunk.size(); size > 0;) {
      if (::write(fd, chunk.data(), size) < 0) {
        if (errno != ENOSPC) break;
        size /= 2;  // Fill the last page to its final byte.
      }
    }
    ::close(fd);
  }

  /// Gives back the space FillUp took.
  void Release() { ::unlink(FillerPath().c_str()); }

  /// Makes the whole file system read-only, open files included; false when not permitted.
  bool MakeReadOnly() {
    return ::mount("tmpfs", dir_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }

 private:
  std::string FillerPath() const { return dir_ + "/filler"; }

  std::string dir_;
  bool mounted_ = false;
};
