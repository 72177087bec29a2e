#pragma once
// Deterministic noise for the generated textures and meshes: the same seed gives the same
// pixels and shapes on every machine (integer hashing, no library random).
#include <cmath>
#include <cstdint>

namespace render::noise {

inline std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
  std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return h;
}

/// 0..1 from a lattice point.
inline float Lattice(int x, int y, std::uint32_t seed) {
  return static_cast<float>(Hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed) &
                            0xffffffu) /
         16777215.0f;
}

/// Smooth value noise in 0..1 that repeats every `period` units (0: never).
inline float Value(float x, float y, std::uint32_t seed, int period = 0) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - x0, fy = y - y0;
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  auto wrap = [period](int v) { return period > 0 ? ((v % period) + period) % period : v; };
  const float a = Lattice(wrap(x0), wrap(y0), seed), b = Lattice(wrap(x0 + 1), wrap(y0), seed);
  const float c = Lattice(wrap(x0), wrap(y0 + 1), seed), d = Lattice(wrap(x0 + 1), wrap(y0 + 1), seed);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

/// Fractal sum of `octaves` layers of value noise, 0..1; tiles every `period` units at octave 0.
inline float Fractal(float x, float y, std::uint32_t seed, int octaves, int period = 0) {
  float sum = 0, amplitude = 0.5f, total = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += Value(x, y, seed + o * 101u, period) * amplitude;
    total += amplitude;
    x *= 2;
    y *= 2;
    period *= 2;
    amplitude *= 0.5f;
  }
  return sum / total;
}

}  // namespace render::noise
