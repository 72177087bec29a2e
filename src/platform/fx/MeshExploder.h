#pragma once
// Breaks objects into fragments that fly apart and fade. The scene holds one, and callers reach it
// with MeshExploder::Find. An object's visible parts are the innermost active objects below it (or the
// object itself when it has none), each a box of its scale; the fragments are cut from those boxes.
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace engine {
class Scene;
}

namespace fx {

class MeshExploder : public engine::Component {
 public:
  int fragmentsPerObject = 24;
  int maxLiveFragments = 300;  // an explosion that would pass this removes the oldest fragments first
  float lifetime = 2.5f;       // seconds each fragment lives
  float fadeTime = 1.0f;       // the last seconds of that, over which it fades out
  float outwardSpeed = 4.0f;   // metres per second away from the object's centre, varied by half either way
  float upwardSpeed = 3.0f;    // metres per second upward, varied the same way
  float spin = 360.0f;         // degrees per second, at most, about each axis
  float gravity = 9.81f;       // metres per second squared
  float bounciness = 0.4f;     // share of the downward speed kept on a bounce
  std::function<float(float x, float z)> groundAt;  // ground height (the terrain); empty: y = 0
  glm::vec4 fragmentColor{0.45f, 0.47f, 0.5f, 1.0f};

  /// The scene's exploder, or nullptr.
  static MeshExploder* Find(const engine::Scene& scene);

  /// Hides `target` and throws fragments of its visible parts. An empty or hidden target is left alone.
  void Explode(engine::GameObject* target);
  /// Fragments still flying or fading.
  int liveFragments();

 private:
  void MakeRoomFor(int count);
  std::vector<engine::Ref<engine::GameObject>> live_;  // oldest first
};

}  // namespace fx
