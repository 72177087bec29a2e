#pragma once
// A file written as it grows, for output the player names (a demo being recorded): created or
// emptied at once, so a path that cannot be written is known before anything is made for it.
#include <memory>
#include <string>
#include <string_view>

namespace storage {

class StreamFile {
 public:
  /// Creates or empties the regular file at `path`; nothing, with `error` saying why, when it
  /// cannot be, or when `path` names a FIFO, a device or a directory (never opened to block).
  static std::unique_ptr<StreamFile> Create(const std::string& path, std::string& error);
  ~StreamFile();
  StreamFile(const StreamFile&) = delete;
  StreamFile& operator=(const StreamFile&) = delete;

  const std::string& path() const { return path_; }

  /// Appends all of `bytes`; 0, or the errno value of the failure.
  int Append(std::string_view bytes);
  /// Makes what was appended durable (fsync); 0, or the errno value.
  int Sync();

 private:
  StreamFile(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}

  std::string path_;
  int fd_;
};

}  // namespace storage
