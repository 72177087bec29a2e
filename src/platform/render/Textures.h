#pragma once
// The game's surface textures, generated in code from deterministic noise: the same size and
// seed always give the same pixels. Surfaces tile seamlessly. `size` is clamped to 4..2048.
#include <cstdint>

#include "platform/render/Texture.h"

namespace render::textures {

// Ground and surfaces of the three themes.
TextureRef Grass(int size = 256, std::uint32_t seed = 1);
TextureRef Snow(int size = 256, std::uint32_t seed = 2);
TextureRef Sand(int size = 256, std::uint32_t seed = 3);
TextureRef Dirt(int size = 256, std::uint32_t seed = 4);
TextureRef Rock(int size = 256, std::uint32_t seed = 5);
/// Leaves of trees: lush green, snow-laden, or dry and yellowed.
enum class FoliageLook { Green, Snowy, Dry };
TextureRef Foliage(FoliageLook look, int size = 128, std::uint32_t seed = 6);
TextureRef Bark(int size = 128, std::uint32_t seed = 7);

// Materials of objects.
TextureRef Metal(int size = 128, std::uint32_t seed = 8);
TextureRef WoodCrate(int size = 128, std::uint32_t seed = 9);
TextureRef Camouflage(int size = 256, std::uint32_t seed = 10);
TextureRef Concrete(int size = 256, std::uint32_t seed = 11);

// Effects, white with alpha (tinted by their colour). Clamped at the edges.
/// A soft round dot: snow flakes, smoke puffs.
TextureRef SoftDot(int size = 32);
/// A star of rays: the muzzle flash and sparks.
TextureRef Flash(int size = 64);
/// A dark, ragged hole with a scorched rim.
TextureRef BulletHole(int size = 64);
/// One white pixel: untextured drawing.
TextureRef White();

}  // namespace render::textures
