#pragma once
// Whole-file text input and output for the game's lasting data. Files of the data directory are
// read through a symbolic link but never written through one or over one.
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace storage {

/// The error of a read whose path is not a regular file (a FIFO, a device, a socket, a directory).
inline constexpr int kNotARegularFile = -1;

/// The whole content of the regular file `path`, or nothing when it cannot be read, is not a
/// regular file (never opened so as to block on one) or is larger than `maxBytes`; `*error` then
/// holds the errno value (EFBIG for a file too large), or kNotARegularFile.
std::optional<std::string> ReadAllText(const std::string& path,
                                       std::size_t maxBytes = std::numeric_limits<std::size_t>::max(),
                                       int* error = nullptr);
/// A read error of ReadAllText in words.
std::string DescribeReadError(int error);

/// True when `path` names anything, a dangling symbolic link included.
bool FileExists(const std::string& path);
bool IsSymlink(const std::string& path);

/// Removes `path`; true when it is gone afterwards (also when it never existed).
bool DeleteFile(const std::string& path);

/// Renames `path` to "<path>.corrupt-<UTC time>" (with a number added if that name is taken) so
/// a person can look at it; the new name, or nothing (with an error line) when it could not move.
std::optional<std::string> MoveAside(const std::string& path);

/// Replaces `path` with `text` so that a crash at any moment leaves either the old or the new
/// content: writes "<path>.tmp" (removing any stale one first, a symbolic link included), syncs
/// it, renames it over `path`, syncs the directory. On a failure before the rename the old file
/// is untouched and the temp file removed; every failure logs an error naming the step and
/// returns false. A failure of the final directory sync leaves the new content in place, but it
/// is reported as a failure since it may not survive a power cut; `*inPlace` says whether the
/// new content replaced the old (the rename was done), whatever the result. A `path` that is a
/// symbolic link is refused (ELOOP) and left as it is.
bool WriteAllTextAtomic(const std::string& path, std::string_view text, bool* inPlace = nullptr);

}  // namespace storage
