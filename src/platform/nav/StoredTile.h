#pragma once
// A built navigation mesh kept in a file between runs, so a level's first load need not build
// it again. Detour reads a tile's counts and indices as they are, without checking them against
// the bytes it was given, so a stored tile is only used once every field of it has been checked:
// a damaged, truncated or foreign file is refused, never trusted.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nav {

/// Whether `size` bytes at `data` are one whole, consistent Detour tile of ground polygons: the
/// header's format, counts that account for exactly `size` bytes, and every vertex, neighbour,
/// detail and bounding-volume index inside its array. `data` must be 4-byte aligned.
bool ValidTile(const unsigned char* data, std::size_t size);

/// The file's bytes for the tile `tile` built from geometry whose content key is `key`.
std::string EncodeStoredTile(std::uint64_t key, std::string_view tile);
/// The tile in a stored file, when the file was written for `key` and holds a valid tile.
std::optional<std::string> DecodeStoredTile(std::string_view file, std::uint64_t key);

}  // namespace nav
