/*
 * Holds the world's look as static values, which the renderer reads while it draws each frame. The
 * starting values and Reset() share the constants below, so a reset brings back what the program
 * began with.
 */
#include "platform/render/RenderSettings.h"

namespace render {
namespace {
constexpr glm::vec3 kAmbientLight{0.30f, 0.32f, 0.36f};
constexpr float kAmbientFromSky = 0.6f;
constexpr glm::vec3 kFogColor{0.6f, 0.7f, 0.8f};
constexpr float kFogDensity = 0.006f;
}  // namespace

MaterialRef RenderSettings::skybox;
glm::vec3 RenderSettings::ambientLight = kAmbientLight;
float RenderSettings::ambientFromSky = kAmbientFromSky;
bool RenderSettings::fog = true;
glm::vec3 RenderSettings::fogColor = kFogColor;
float RenderSettings::fogDensity = kFogDensity;

void RenderSettings::Reset() {
  // With no sky, fogColor and the plain ambientLight apply again.
  skybox.reset();
  ambientLight = kAmbientLight;
  ambientFromSky = kAmbientFromSky;
  fog = true;
  fogColor = kFogColor;
  fogDensity = kFogDensity;
}

}  // namespace render
