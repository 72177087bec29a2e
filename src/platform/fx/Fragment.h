#pragma once
// One piece of a broken object: a small box that flies, tumbles, bounces on the ground, fades out and
// removes itself. Fragment objects carry the tag "Fragment"; the renderer draws each as a box of `size`
// under the object's transform, in `color` with `alpha`.
#include <functional>
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace fx {

class Fragment : public engine::Component {
 public:
  static constexpr const char* kTag = "Fragment";

  glm::vec3 size{0.2f};             // edge lengths, metres
  glm::vec4 color{1.0f};            // straight RGBA
  glm::vec3 velocity{0.0f};         // metres per second
  glm::vec3 angularVelocity{0.0f};  // degrees per second about the fragment's own axes
  float lifetime = 2.5f;            // seconds from creation to removal
  float fadeTime = 1.0f;            // the last seconds of its life, over which alpha falls to 0
  float gravity = 9.81f;            // metres per second squared, downward
  float bounciness = 0.4f;          // share of the downward speed kept when it hits the ground
  std::function<float(float x, float z)> groundAt;  // ground height below a point; empty: y = 0

  /// Seconds lived so far.
  float age() const { return age_; }
  /// 1 until the fade begins, then down to 0 at the end of its life.
  float alpha() const { return alpha_; }

 protected:
  void Update() override;

 private:
  float age_ = 0.0f;
  float alpha_ = 1.0f;
};

}  // namespace fx
