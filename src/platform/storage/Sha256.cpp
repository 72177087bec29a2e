/*
 * Hashes the bytes in one OpenSSL call and returns the digest as lowercase hex, or logs an error
 * and returns an empty string.
 */
#include "platform/storage/Sha256.h"

#include <openssl/evp.h>

#include <array>

#include "platform/engine/Debug.h"

namespace storage {

std::string Sha256Hex(std::string_view bytes) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1) {
    engine::Debug::LogError("storage: SHA-256 failed");
    return {};
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(std::size_t{size} * 2);
  for (unsigned int i = 0; i < size; ++i) {
    // High four bits first: byte 0x4f gives "4", then "f".
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 0xF];
  }
  return hex;
}

}  // namespace storage
