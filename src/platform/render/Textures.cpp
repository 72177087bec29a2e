/*
 * Paints textures on the CPU by evaluating a colour function at every texel. Each public function
 * hands Make a lambda from texture coordinates to colour, and Make allocates a new texture,
 * samples the lambda and packs the result into bytes. Surfaces mostly blend two colours by smooth
 * noise and then vary them with blocky grain or sharp marks, using different seed offsets so that
 * the layers don't follow one another. The sprites keep their shape in alpha and don't repeat.
 * Nothing is cached here, so callers should hold on to what they get.
 */
#include "platform/render/Textures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/glm.hpp>

#include "platform/render/Noise.h"

namespace render::textures {
namespace {

using Shader = std::function<glm::vec4(float u, float v)>;

// `u` and `v` run 0..1 across the texture; shaders that tile use noise with a period.
TextureRef Make(const char* name, int size, bool repeat, const Shader& shade) {
  // The lower bound keeps a zero or negative size from reaching the divisions below; the upper one
  // limits the pixels to 16 MiB.
  size = std::clamp(size, 4, 2048);
  auto t = std::make_shared<Texture>();
  t->name = name;
  t->repeat = repeat;
  // Allocates the pixels that Pixel() points into, and raises the version from 0 to 1.
  t->Resize(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Samples at texel centres: size 4 gives 0.125, 0.375, 0.625 and 0.875, so `u` and `v` never
      // reach 0 or 1. Shaders may overshoot, since the clamp brings each channel into the range a
      // byte can hold.
      const glm::vec4 c = glm::clamp(shade((x + 0.5f) / size, (y + 0.5f) / size), 0.0f, 1.0f);
      std::uint8_t* p = t->Pixel(x, y);
      for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(std::lround(c[i] * 255.0f));
    }
  return t;
}

glm::vec4 Rgb(float r, float g, float b) { return {r, g, b, 1}; }
glm::vec4 Mix(const glm::vec4& a, const glm::vec4& b, float t) { return a + (b - a) * t; }

// Tileable fractal noise over `cells` lattice cells across the texture.
float Fbm(float u, float v, int cells, std::uint32_t seed, int octaves = 4) {
  // `cells` is both the scale and the period, so the pattern at u = 1 meets the one at u = 0.
  return noise::Fractal(u * cells, v * cells, seed, octaves, cells);
}

// Fine grain: one random value per texel-ish cell, for speckles.
float Grain(float u, float v, int cells, std::uint32_t seed) {
  // Truncation makes each cell one flat block: with 128 cells, u = 0.3 gives 38.4 and so column
  // 38.
  return noise::Lattice(static_cast<int>(u * cells), static_cast<int>(v * cells), seed);
}

}  // namespace

TextureRef Grass(int size, std::uint32_t seed) {
  return Make("Grass", size, true, [seed](float u, float v) {
    const float patches = Fbm(u, v, 6, seed);
    const float blades = Grain(u, v, 128, seed + 1);
    glm::vec4 c = Mix(Rgb(0.20f, 0.36f, 0.12f), Rgb(0.38f, 0.55f, 0.20f), patches);
    return c * (0.82f + 0.3f * blades);
  });
}

TextureRef Snow(int size, std::uint32_t seed) {
  return Make("Snow", size, true, [seed](float u, float v) {
    const float drifts = Fbm(u, v, 5, seed);
    const float sparkle = Grain(u, v, 160, seed + 1) > 0.985f ? 0.08f : 0.0f;
    return Mix(Rgb(0.66f, 0.70f, 0.78f), Rgb(0.86f, 0.88f, 0.92f), drifts) + sparkle;
  });
}

// The ripples make 24 whole cycles along v and are bent by periodic noise, so they join up across
// the tile's edge. The blend weights 0.6 and 0.4 add up to 1, which keeps the mix between the two
// sand colours.
TextureRef Sand(int size, std::uint32_t seed) {
  return Make("Sand", size, true, [seed](float u, float v) {
    // Wind ripples: stripes bent by noise.
    const float ripple = 0.5f + 0.5f * std::sin((v * 24.0f + Fbm(u, v, 4, seed) * 6.0f) * 6.2832f);
    const float grain = Grain(u, v, 128, seed + 1);
    return Mix(Rgb(0.76f, 0.62f, 0.40f), Rgb(0.88f, 0.76f, 0.52f),
               ripple * 0.6f + Fbm(u, v, 8, seed + 2) * 0.4f) *
           (0.92f + 0.14f * grain);
  });
}

TextureRef Dirt(int size, std::uint32_t seed) {
  return Make("Dirt", size, true, [seed](float u, float v) {
    const float n = Fbm(u, v, 8, seed, 5);
    const float pebble = Grain(u, v, 48, seed + 1) > 0.93f ? 0.12f : 0.0f;
    return Mix(Rgb(0.30f, 0.22f, 0.14f), Rgb(0.46f, 0.36f, 0.24f), n) + pebble;
  });
}

TextureRef Rock(int size, std::uint32_t seed) {
  return Make("Rock", size, true, [seed](float u, float v) {
    const float n = Fbm(u, v, 6, seed, 5);
    // Darkens only where the noise passes close to 0.5, which traces thin winding lines: 0.49 is a
    // crack, 0.53 is plain rock.
    const float crack = std::abs(Fbm(u, v, 4, seed + 3) - 0.5f) < 0.02f ? 0.6f : 1.0f;
    return Mix(Rgb(0.34f, 0.33f, 0.32f), Rgb(0.58f, 0.56f, 0.53f), n) * crack;
  });
}

TextureRef Foliage(FoliageLook look, int size, std::uint32_t seed) {
  return Make("Foliage", size, true, [look, seed](float u, float v) {
    const float leaves = Fbm(u, v, 12, seed, 3);
    const float shade = 0.75f + 0.4f * Grain(u, v, 64, seed + 1);
    switch (look) {
      case FoliageLook::Snowy:
        // Snow is cut off sharply at the threshold, where the other looks blend smoothly. Its
        // shade counts for only a tenth, so the white stays nearly even.
        return leaves > 0.45f ? Rgb(0.90f, 0.93f, 0.97f) * (0.9f + 0.1f * shade)
                              : Rgb(0.14f, 0.26f, 0.16f) * shade;
      case FoliageLook::Dry:
        return Mix(Rgb(0.45f, 0.42f, 0.18f), Rgb(0.62f, 0.55f, 0.25f), leaves) * shade;
      // Green leaves the switch for the return below, which also gives any unlisted value a
      // colour.
      case FoliageLook::Green:
        break;
    }
    return Mix(Rgb(0.10f, 0.30f, 0.10f), Rgb(0.22f, 0.46f, 0.16f), leaves) * shade;
  });
}

TextureRef Bark(int size, std::uint32_t seed) {
  return Make("Bark", size, true, [seed](float u, float v) {
    // Four times as many cells across u as along v stretches the noise into furrows running along
    // v. Both scales are multiples of the period 4, so the bark still tiles.
    const float furrows = noise::Fractal(u * 16.0f, v * 4.0f, seed, 3, 4);
    return Mix(Rgb(0.22f, 0.15f, 0.09f), Rgb(0.42f, 0.30f, 0.18f), furrows);
  });
}

TextureRef Metal(int size, std::uint32_t seed) {
  return Make("Metal", size, true, [seed](float u, float v) {
    // The strong stretch, 2 cells against 64, turns the noise into fine streaks along u.
    const float brushed = noise::Fractal(u * 2.0f, v * 64.0f, seed, 2, 2);
    const float scratches = Grain(u, v, 96, seed + 1) > 0.97f ? 0.1f : 0.0f;
    return Rgb(0.55f, 0.57f, 0.60f) * (0.85f + 0.2f * brushed) + scratches;
  });
}

TextureRef WoodCrate(int size, std::uint32_t seed) {
  return Make("WoodCrate", size, true, [seed](float u, float v) {
    // Planks with grain, a dark frame around the face and one diagonal brace.
    const float plank = std::floor(v * 5.0f);
    // One plank spans 8 cells of v, two whole periods of 4, so without the shift by plank number
    // every plank would show the same grain.
    const float grain = noise::Fractal(u * 4.0f + plank * 7.0f, v * 40.0f, seed, 3, 4);
    glm::vec4 c = Mix(Rgb(0.50f, 0.34f, 0.17f), Rgb(0.68f, 0.49f, 0.27f), grain);
    // Distance to the nearest plank boundary, in planks: v = 0.205 gives 0.025 and is a dark seam,
    // v = 0.21 gives 0.05 and is not.
    const float seam = std::abs(v * 5.0f - std::round(v * 5.0f));
    if (seam < 0.04f) c *= 0.55f;
    const float edge = std::min(std::min(u, 1 - u), std::min(v, 1 - v));
    // Keeps 35% of the plank colour, so grain and seams still show through the frame and brace.
    if (edge < 0.09f || std::abs(u - v) < 0.06f) c = Mix(Rgb(0.36f, 0.23f, 0.11f), c, 0.35f);
    return c;
  });
}

TextureRef Camouflage(int size, std::uint32_t seed) {
  return Make("Camouflage", size, true, [seed](float u, float v) {
    const glm::vec4 colours[4] = {Rgb(0.26f, 0.30f, 0.16f), Rgb(0.42f, 0.40f, 0.24f),
                                  Rgb(0.18f, 0.17f, 0.12f), Rgb(0.32f, 0.36f, 0.22f)};
    const float a = Fbm(u, v, 4, seed, 3), b = Fbm(u, v, 5, seed + 9, 3);
    // Two independent yes or no choices form an index from 0 to 3: a = 0.4 with b = 0.6 gives 2.
    const int index = (a > 0.5f ? 1 : 0) + (b > 0.55f ? 2 : 0);
    return colours[index];
  });
}

TextureRef Concrete(int size, std::uint32_t seed) {
  return Make("Concrete", size, true, [seed](float u, float v) {
    const float n = Fbm(u, v, 10, seed, 4);
    const float pit = Grain(u, v, 128, seed + 1) > 0.96f ? 0.8f : 1.0f;
    // Lines through the middle of both axes give one joint per repeat in each direction. Where a
    // pit meets a joint, both factors apply: 0.8 * 0.7 = 0.56.
    const float joint = (std::abs(u - 0.5f) < 0.006f || std::abs(v - 0.5f) < 0.006f) ? 0.7f : 1.0f;
    return Mix(Rgb(0.52f, 0.52f, 0.50f), Rgb(0.66f, 0.65f, 0.62f), n) * pit * joint;
  });
}

TextureRef SoftDot(int size) {
  return Make("SoftDot", size, false, [](float u, float v) {
    // Scaled so that 1 is the middle of a side; the corners, at about 1.41, end up fully clear.
    const float d = glm::length(glm::vec2(u, v) - 0.5f) * 2.0f;
    const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
    // A smoothstep curve, flat at both ends, so neither centre nor rim shows a crease: 0.25
    // becomes about 0.16 and 0.5 stays 0.5.
    return glm::vec4(1, 1, 1, a * a * (3 - 2 * a));
  });
}

TextureRef Flash(int size) {
  return Make("Flash", size, false, [](float u, float v) {
    const glm::vec2 p = glm::vec2(u, v) - 0.5f;
    const float d = glm::length(p) * 2.0f;
    // The absolute cosine of three times the angle peaks six times around the circle, and the 8th
    // power narrows the peaks: 10 degrees off a ray leaves about 0.32.
    const float rays = std::pow(std::abs(std::cos(std::atan2(p.y, p.x) * 3.0f)), 8.0f);
    // The second term fills a bright core within half the radius, so the centre doesn't break up
    // into rays.
    const float a = std::clamp((1.0f - d) * (0.35f + rays) + std::max(0.0f, 0.5f - d) * 1.5f, 0.0f, 1.0f);
    return glm::vec4(1, 1, 1, a);
  });
}

TextureRef BulletHole(int size) {
  return Make("BulletHole", size, false, [](float u, float v) {
    const glm::vec2 p = glm::vec2(u, v) - 0.5f;
    // The angle spans -pi to pi, so doubling it and adding 7 keeps the noise coordinate above 0.
    const float ragged = noise::Value(std::atan2(p.y, p.x) * 2.0f + 7.0f, 3.0f, 17u) * 0.08f;
    const float d = glm::length(p) * 2.0f + ragged;
    if (d < 0.32f) return glm::vec4(0.03f, 0.03f, 0.03f, 1.0f);
    // The rim fades from alpha 0.8 at the hole to 0 at d = 0.92, passing 0.4 at 0.62, so it is
    // clear before the texture's sides.
    const float rim = std::clamp(1.0f - (d - 0.32f) / 0.6f, 0.0f, 1.0f);
    return glm::vec4(0.12f, 0.10f, 0.08f, rim * 0.8f);
  });
}

// Uses the smallest size Make allows; multiplying a colour by this texture leaves it unchanged.
TextureRef White() {
  return Make("White", 4, true, [](float, float) { return glm::vec4(1.0f); });
}

}  // namespace render::textures
