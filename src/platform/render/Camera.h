#pragma once
// A viewpoint the renderer draws from: the object's position, looking along its +z.
// Several cameras may be enabled; they draw in order of `depth` (lowest first), each over the
// last. Objects on kViewModelLayer (the first-person weapon) are drawn after the world with a
// fresh depth buffer and the camera's own near plane, so the weapon never sinks into walls.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace render {

enum class CameraClear {
  Skybox,      // RenderSettings::skybox, or backgroundColor without one
  SolidColor,  // backgroundColor
  DepthOnly,   // keep the colour of the cameras drawn before
};

class Camera : public engine::Component {
 public:
  /// The layer of objects drawn as the first-person view model.
  static constexpr int kViewModelLayer = 30;

  float fieldOfView = 60.0f;     // vertical, degrees, clamped to 1..179
  float nearClipPlane = 0.1f;    // metres
  float farClipPlane = 1000.0f;  // metres
  CameraClear clearFlags = CameraClear::Skybox;
  glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  float depth = 0.0f;
  float viewModelFieldOfView = 55.0f;  // degrees
  float viewModelNearClip = 0.01f;     // metres

  /// The game's main camera: the first enabled camera tagged "MainCamera" in the active scene,
  /// else the enabled camera with the highest depth; nullptr when there is none.
  static Camera* main();

  /// World to view, in the renderer's convention (looking down -z of view space).
  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix(float aspect) const;
  glm::mat4 ViewModelProjectionMatrix(float aspect) const;
};

}  // namespace render
