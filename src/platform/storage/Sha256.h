#pragma once
// SHA-256 digests for the save file's tamper check.
#include <string>
#include <string_view>

namespace storage {

/// SHA-256 of `bytes` as 64 lower-case hexadecimal digits, first byte first.
std::string Sha256Hex(std::string_view bytes);

}  // namespace storage
