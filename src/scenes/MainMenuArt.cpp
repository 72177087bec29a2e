/*
 * Draws the menu pictures in code instead of loading image files. Each public function passes
 * Cached a name, a size and a function that gives the colour of one pixel; Paint runs it over the
 * whole texture the first time that name is asked for, and later calls share the result. The
 * shapes are signed distances in pixels, turned into soft-edged coverage by Cover and stacked from
 * back to front with Over. Coordinates are written for the fixed texture size of each picture, so
 * a size cannot change on its own.
 */
#include "scenes/MainMenuArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>

namespace scenes::art {
namespace {

using Shader = std::function<glm::vec4(glm::vec2 p)>;  // p in pixels, returns straight RGBA 0..1

render::TextureRef Paint(std::string name, int width, int height, const Shader& shade) {
  auto texture = std::make_shared<render::Texture>();
  texture->name = std::move(name);
  texture->repeat = false;
  texture->mipmaps = false;
  texture->Resize(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Sampled at the pixel's centre. The clamp has to come before the scaling, or a value
      // outside 0..1 would wrap round in the 8-bit conversion.
      const glm::vec4 c = glm::clamp(shade({x + 0.5f, y + 0.5f}), 0.0f, 1.0f);
      std::uint8_t* px = texture->Pixel(x, y);
      for (int k = 0; k < 4; ++k) px[k] = static_cast<std::uint8_t>(std::lround(c[k] * 255.0f));
    }
  return texture;
}

// Made once per name; pictures are shared by every scene that shows them.
ui::Sprite Cached(const std::string& name, int width, int height, const Shader& shade) {
  static std::map<std::string, render::TextureRef> made;
  // The name is the whole key: size and shader are ignored once a picture exists. Whatever changes
  // the look must therefore be part of the name, as the index is for avatars and weapons.
  auto& slot = made[name];
  if (!slot) slot = Paint(name, width, height, shade);
  return ui::Sprite{slot};
}

// Signed distances (negative inside) and their antialiased coverage.
float RoundBox(glm::vec2 p, glm::vec2 center, glm::vec2 half, float radius) {
  // `half` is the outer size, rounding included. For half 60 and radius 16 round (64, 64), the
  // point (64, 4) gives q = (-44, 16), so 16 + 0 - 16 = 0: exactly on the edge.
  const glm::vec2 q = glm::abs(p - center) - half + radius;
  return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}
float Circle(glm::vec2 p, glm::vec2 center, float radius) { return glm::length(p - center) - radius; }
// The edge is a ramp one pixel wide: 1 at half a pixel inside, 0.5 on the outline, 0 at half a
// pixel outside. This holds only for distances in pixels.
float Cover(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// `top` over `bottom`, both straight alpha.
glm::vec4 Over(glm::vec4 bottom, glm::vec3 color, float alpha) {
  if (alpha <= 0.0f) return bottom;  // most shapes miss most pixels
  if (alpha >= 1.0f) return {color, 1.0f};
  const float a = alpha + bottom.a * (1.0f - alpha);
  if (a <= 0.0f) return glm::vec4(0.0f);
  // Dividing by the combined alpha keeps the colour straight: half-covered gold over an empty
  // pixel stays pure gold at alpha 0.5, so edges get no dark fringe.
  const glm::vec3 rgb = (color * alpha + glm::vec3(bottom) * bottom.a * (1.0f - alpha)) / a;
  return {rgb, a};
}

// Hue on a circle of length 1 at full saturation: 0 gives red, 1/3 green, 2/3 blue, and 1 is red
// again.
glm::vec3 Hue(float h) {
  const glm::vec3 k =
      glm::abs(glm::fract(glm::vec3(h) + glm::vec3(0.0f, 2.0f / 3.0f, 1.0f / 3.0f)) * 6.0f - 3.0f);
  return glm::clamp(k - 1.0f, 0.0f, 1.0f);
}

glm::vec4 Face(glm::vec2 p, glm::vec3 top, glm::vec3 bottom, glm::vec3 rim) {
  const float d = RoundBox(p, {64, 64}, {60, 60}, 16);
  const glm::vec3 body = glm::mix(top, bottom, p.y / 128.0f);
  glm::vec4 c = Over(glm::vec4(0.0f), rim, Cover(d));
  // Adding 4 to the distance shrinks the shape by 4 pixels, which leaves the rim colour showing as
  // a border of that width.
  c = Over(c, body, Cover(d + 4.0f));
  return c;
}

// A padlock of scale `s` centred on `center` covers this box (pixels).
ui::Rect PadlockBounds(glm::vec2 center, float s) {
  // Follows from the shapes in PadlockAt and must change with them: the top is 8 + 11 + 3.5 = 22.5
  // above the centre, the bottom 8 + 13 = 21 below, and the body 17 to each side.
  return {center + glm::vec2(-17.0f, -22.5f) * s, center + glm::vec2(17.0f, 21.0f) * s};
}

// On a locked level button the padlock sits small below the level's number, which stays readable.
constexpr glm::vec2 kLockedFacePadlockCenter{64.0f, 110.0f};
constexpr float kLockedFacePadlockScale = 0.5f;

glm::vec4 PadlockAt(glm::vec4 c, glm::vec2 p, glm::vec2 center, float s, glm::vec3 color) {
  // The absolute value turns the disc into a ring 7 * s thick. The next line keeps its upper half
  // by giving everything below the ring's centre a distance too large to cover.
  const float shackle = std::abs(Circle(p, center + glm::vec2(0, -8 * s), 11 * s)) - 3.5f * s;
  const float upper = p.y < center.y - 8 * s ? shackle : 1e3f;
  c = Over(c, color, Cover(upper));
  c = Over(c, color, Cover(RoundBox(p, center + glm::vec2(0, 8 * s), glm::vec2(17, 13) * s, 4 * s)));
  const glm::vec3 hole = color * 0.35f;
  c = Over(c, hole, Cover(Circle(p, center + glm::vec2(0, 5 * s), 3.5f * s)));
  c = Over(c, hole, Cover(RoundBox(p, center + glm::vec2(0, 11 * s), glm::vec2(1.5f, 5) * s, 1)));
  return c;
}

}  // namespace

ui::Sprite Backdrop() {
  // Four pixels are wide enough because the colour changes only from top to bottom.
  return Cached("Backdrop", 4, 256, [](glm::vec2 p) {
    const float t = p.y / 256.0f;
    return glm::vec4(glm::mix(glm::vec3(0.10f, 0.16f, 0.24f), glm::vec3(0.03f, 0.04f, 0.06f), t), 1.0f);
  });
}

ui::Sprite LevelFace() {
  return Cached("LevelFace", 128, 128, [](glm::vec2 p) {
    return Face(p, {0.26f, 0.47f, 0.68f}, {0.13f, 0.25f, 0.40f}, {0.62f, 0.82f, 1.0f});
  });
}

ui::Sprite LockedFace() {
  return Cached("LockedFace", 128, 128, [](glm::vec2 p) {
    const glm::vec4 c = Face(p, {0.22f, 0.23f, 0.26f}, {0.14f, 0.15f, 0.17f}, {0.36f, 0.37f, 0.40f});
    return PadlockAt(c, p, kLockedFacePadlockCenter, kLockedFacePadlockScale, {0.80f, 0.82f, 0.86f});
  });
}

ui::Rect LockedFacePadlock() {
  // As fractions of the 128 pixel face, so it fits a button of any size: about (0.43, 0.77) to
  // (0.57, 0.94).
  const ui::Rect box = PadlockBounds(kLockedFacePadlockCenter, kLockedFacePadlockScale);
  return {box.min / 128.0f, box.max / 128.0f};
}

ui::Sprite Glow() {
  return Cached("Glow", 128, 128, [](glm::vec2 p) {
    // Distance to the outline from either side, so the light fades both inwards and outwards. It
    // is down to half about 6.4 pixels away.
    const float d = std::abs(RoundBox(p, {64, 64}, {52, 52}, 14));
    const float a = std::exp(-d * d / 60.0f);
    return glm::vec4(1.0f, 0.74f, 0.25f, a);
  });
}

ui::Sprite Padlock() {
  return Cached("Padlock", 64, 64, [](glm::vec2 p) {
    return PadlockAt(glm::vec4(0.0f), p, {32, 30}, 1.2f, {0.95f, 0.78f, 0.30f});
  });
}

ui::Sprite Avatar(int index) {
  // Clamped before the name is built, so an index out of range shares the first or last avatar's
  // picture.
  const int i = std::clamp(index, 0, kAvatarCount - 1);
  return Cached("Avatar" + std::to_string(i), 128, 128, [i](glm::vec2 p) {
    const glm::vec3 tone = Hue(static_cast<float>(i) / kAvatarCount);
    glm::vec4 c =
        Over(glm::vec4(0.0f), glm::mix(tone, glm::vec3(0.08f), 0.55f), Cover(Circle(p, {64, 64}, 62)));
    const glm::vec3 metal = glm::mix(glm::vec3(0.80f, 0.83f, 0.88f), tone, 0.25f);
    // Antenna, head, visor or eyes, mouth grille: three head styles across the set.
    c = Over(c, metal, Cover(RoundBox(p, {64, 26}, {2.5f, 10}, 1)));
    c = Over(c, tone, Cover(Circle(p, {64, 16}, 6)));
    // Head rounding goes by threes and the eyes by twos, so the combination repeats only after six
    // avatars; the hue tells those apart.
    const float headRound = (i % 3 == 0) ? 10.0f : (i % 3 == 1 ? 24.0f : 4.0f);
    c = Over(c, metal, Cover(RoundBox(p, {64, 68}, {36, 34}, headRound)));
    const glm::vec3 glow = glm::mix(tone, glm::vec3(1.0f), 0.35f);
    if (i % 2 == 0) {
      c = Over(c, glm::vec3(0.06f), Cover(RoundBox(p, {64, 60}, {27, 9}, 8)));
      c = Over(c, glow, Cover(RoundBox(p, {64, 60}, {20, 3}, 3)));
    } else {
      c = Over(c, glm::vec3(0.06f), Cover(Circle(p, {49, 60}, 10)));
      c = Over(c, glm::vec3(0.06f), Cover(Circle(p, {79, 60}, 10)));
      c = Over(c, glow, Cover(Circle(p, {49, 60}, 5)));
      c = Over(c, glow, Cover(Circle(p, {79, 60}, 5)));
    }
    for (int k = -2; k <= 2; ++k)
      c = Over(c, glm::vec3(0.25f), Cover(RoundBox(p, {64.0f + k * 9.0f, 86}, {2.5f, 6}, 1)));
    return c;
  });
}

ui::Sprite WeaponIcon(int index) {
  // Lengths and heights per weapon: barrel, body, stock, magazine, scope (1 = has one).
  struct Shape {
    float barrel, body, stock, mag, scope;
  };
  static constexpr std::array<Shape, 8> kShapes{{{70, 80, 40, 20, 0},
                                                 {30, 50, 0, 30, 0},     // 1 pistol
                                                 {40, 70, 25, 34, 0},    // 2 submachine gun
                                                 {80, 90, 50, 0, 0},     // 3 shotgun
                                                 {70, 90, 50, 30, 1},    // 4 assault rifle
                                                 {100, 90, 55, 22, 1},   // 5 battle rifle
                                                 {120, 70, 20, 0, 1},    // 6 rocket launcher
                                                 {60, 80, 40, 28, 0}}};  // 7 carbine
  // Unlike the avatars, an index outside 1 to 7 falls back to shape 0 and is not clamped to the
  // nearest weapon.
  const int i = (index >= 1 && index <= 7) ? index : 0;
  return Cached(
      "Weapon" + std::to_string(i), 256, 96, [s = kShapes[static_cast<std::size_t>(i)], i](glm::vec2 p) {
        const glm::vec3 steel{0.86f, 0.89f, 0.93f};
        const glm::vec3 dark{0.45f, 0.50f, 0.58f};
        // The parts run left to right as stock, body, barrel, centred on x = 128. The pistol is 0
        // + 50 + 30 = 80 long and starts at 88; the longest, the battle rifle, takes 245 of the
        // 256 pixels.
        const float total = s.stock + s.body + s.barrel;
        const float x0 = 128.0f - total / 2.0f;
        glm::vec4 c(0.0f);
        if (i == 6) {  // a tube with a grip
          c = Over(c, steel, Cover(RoundBox(p, {128, 42}, {total / 2.0f, 13}, 10)));
          c = Over(c, dark, Cover(RoundBox(p, {x0 + total - 6, 42}, {8, 16}, 3)));
          c = Over(c, dark, Cover(RoundBox(p, {120, 66}, {6, 14}, 3)));
          c = Over(c, dark, Cover(RoundBox(p, {150, 22}, {18, 5}, 2)));
          return c;
        }
        // Missing parts must be skipped: a rounded box of zero width would still leave a faint
        // line.
        if (s.stock > 0) c = Over(c, dark, Cover(RoundBox(p, {x0 + s.stock / 2, 50}, {s.stock / 2, 11}, 5)));
        c = Over(c, steel, Cover(RoundBox(p, {x0 + s.stock + s.body / 2, 44}, {s.body / 2, 14}, 4)));
        c = Over(c, steel,
                 Cover(RoundBox(p, {x0 + s.stock + s.body + s.barrel / 2, 40}, {s.barrel / 2, 4}, 2)));
        // The centre moves down with the length, so the magazine's top stays at y = 58, the lower
        // edge of the body.
        if (s.mag > 0)
          c = Over(c, dark,
                   Cover(RoundBox(p, {x0 + s.stock + s.body * 0.62f, 58 + s.mag / 2}, {8, s.mag / 2}, 3)));
        c = Over(c, dark, Cover(RoundBox(p, {x0 + s.stock + s.body * 0.25f, 66}, {6, 12}, 3)));
        if (s.scope > 0)
          c = Over(c, dark, Cover(RoundBox(p, {x0 + s.stock + s.body * 0.5f, 24}, {24, 6}, 5)));
        return c;
      });
}

ui::Sprite SwitchOn() {
  return Cached("SwitchOn", 96, 48, [](glm::vec2 p) {
    // A radius equal to the half height makes the ends full semicircles. The knob sits 22 pixels
    // right of the middle here and 22 left in SwitchOff.
    glm::vec4 c = Over(glm::vec4(0.0f), {0.18f, 0.66f, 0.36f}, Cover(RoundBox(p, {48, 24}, {44, 20}, 20)));
    return Over(c, glm::vec3(0.97f), Cover(Circle(p, {70, 24}, 15)));
  });
}

ui::Sprite SwitchOff() {
  return Cached("SwitchOff", 96, 48, [](glm::vec2 p) {
    glm::vec4 c = Over(glm::vec4(0.0f), {0.34f, 0.36f, 0.40f}, Cover(RoundBox(p, {48, 24}, {44, 20}, 20)));
    return Over(c, glm::vec3(0.80f), Cover(Circle(p, {26, 24}, 15)));
  });
}

ui::Sprite Coin() {
  return Cached("Coin", 64, 64, [](glm::vec2 p) {
    glm::vec4 c = Over(glm::vec4(0.0f), {0.80f, 0.56f, 0.10f}, Cover(Circle(p, {32, 32}, 30)));
    c = Over(c, {1.0f, 0.82f, 0.25f}, Cover(Circle(p, {32, 32}, 25)));
    // A ring 4 pixels thick at radius 17, drawn last so it lies on the coin's face.
    c = Over(c, {0.86f, 0.62f, 0.14f}, Cover(std::abs(Circle(p, {32, 32}, 17)) - 2.0f));
    return c;
  });
}

}  // namespace scenes::art
