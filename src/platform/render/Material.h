#pragma once
// How a surface is drawn: a shader kind, a main texture and a colour. Materials are shared:
// every renderer holding the same material changes when it does (a theme swaps the main
// textures of the ground, foliage and rock materials at the start of a level).
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/render/Texture.h"

namespace render {

enum class ShaderKind {
  Lit,          // sun and ambient light, shadows, fog
  Unlit,        // texture x colour only (glowing parts, markers)
  Sky,          // a procedural sky; set as RenderSettings::skybox, not on meshes
  Transparent,  // lit, alpha blended, drawn after the opaque world
};

/// The procedural sky: a gradient from horizon to zenith, a sun disc and a cloud layer.
struct SkyLook {
  glm::vec3 zenithColor{0.22f, 0.45f, 0.85f};
  glm::vec3 horizonColor{0.70f, 0.82f, 0.95f};
  glm::vec3 groundColor{0.35f, 0.38f, 0.35f};  // below the horizon
  /// Toward the sun, when the scene has no Light; with one, the sun's disc follows the light.
  glm::vec3 sunDirection{0.3f, 0.6f, 0.5f};
  glm::vec3 sunColor{1.0f, 0.95f, 0.85f};
  float sunSize = 0.03f;    // angular radius, radians
  float cloudCover = 0.4f;  // 0 clear .. 1 overcast
  glm::vec3 cloudColor{1.0f};
  /// Multiplies RenderSettings::fogDensity under this sky (haze, snowfall, dust).
  float haze = 1.0f;
};

struct Material {
  std::string name;
  ShaderKind shader = ShaderKind::Lit;
  TextureRef mainTexture;  // nullptr: plain colour
  glm::vec4 color{1.0f};   // multiplies the texture and the mesh's vertex colours
  /// Texture repeats per UV unit (x, y).
  glm::vec2 textureScale{1.0f};
  /// Emitted light added after lighting, 0..1 (visors, lamps); unaffected by shadow and fog.
  float emission = 0.0f;
  /// Draw both sides of each triangle (leaves, thin panels).
  bool doubleSided = false;
  SkyLook sky;  // used by ShaderKind::Sky only
};

using MaterialRef = std::shared_ptr<Material>;

/// A new shared material.
MaterialRef MakeMaterial(std::string name, ShaderKind shader = ShaderKind::Lit,
                         TextureRef mainTexture = nullptr, const glm::vec4& color = glm::vec4(1.0f));

// The three skies of the game's themes.
/// Clear blue with a bright sun and scattered white clouds.
MaterialRef MakeGreenSky();
/// Low grey overcast, a faint sun, thick haze.
MaterialRef MakeSnowSky();
/// Pale, dusty, warm horizon with a hot sun and almost no clouds.
MaterialRef MakeDesertSky();

}  // namespace render
