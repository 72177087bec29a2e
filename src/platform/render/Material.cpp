/*
 * Builds shared materials, including the sky presets. MakeMaterial allocates and fills the common
 * fields; the sky makers call it with ShaderKind::Sky and then set the look. Each call returns a
 * new material, so editing one sky leaves the others alone.
 */
#include "platform/render/Material.h"

namespace render {

MaterialRef MakeMaterial(std::string name, ShaderKind shader, TextureRef mainTexture,
                         const glm::vec4& color) {
  auto m = std::make_shared<Material>();
  m->name = std::move(name);
  m->shader = shader;
  m->mainTexture = std::move(mainTexture);
  m->color = color;
  return m;
}

MaterialRef MakeGreenSky() {
  auto m = MakeMaterial("GreenSky", ShaderKind::Sky);
  // This sky is SkyLook's defaults, so editing them in the header changes it; the other two set
  // every field themselves.
  m->sky = SkyLook{};
  return m;
}

MaterialRef MakeSnowSky() {
  auto m = MakeMaterial("SnowSky", ShaderKind::Sky);
  SkyLook& s = m->sky;
  s.zenithColor = {0.52f, 0.56f, 0.62f};
  s.horizonColor = {0.80f, 0.82f, 0.86f};
  s.groundColor = {0.70f, 0.72f, 0.76f};
  s.sunDirection = {-0.2f, 0.45f, 0.6f};
  s.sunColor = {0.85f, 0.87f, 0.9f};
  s.sunSize = 0.06f;
  s.cloudCover = 0.9f;
  s.cloudColor = {0.78f, 0.80f, 0.84f};
  s.haze = 2.5f;
  return m;
}

MaterialRef MakeDesertSky() {
  auto m = MakeMaterial("DesertSky", ShaderKind::Sky);
  SkyLook& s = m->sky;
  s.zenithColor = {0.36f, 0.55f, 0.80f};
  s.horizonColor = {0.93f, 0.80f, 0.60f};
  s.groundColor = {0.62f, 0.50f, 0.34f};
  s.sunDirection = {0.5f, 0.75f, -0.3f};
  s.sunColor = {1.0f, 0.90f, 0.70f};
  s.sunSize = 0.035f;
  s.cloudCover = 0.1f;
  s.cloudColor = {1.0f, 0.95f, 0.88f};
  s.haze = 1.6f;
  return m;
}

}  // namespace render
