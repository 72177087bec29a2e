#pragma once
// The level's barrels and trucks as the bot keeps clear of them: a stray round, the bot's or a
// robot's, sets one off, and its blast takes most of the hit points of a player beside it.
#include <glm/vec3.hpp>
#include <vector>

#include "platform/engine/GameObject.h"

namespace engine {
class Scene;
}
namespace kit {
class ExplosiveObject;
}

namespace app {

class ExplosiveWatch {
 public:
  /// Forgets the level before.
  void Start();
  /// Looks the level's barrels and trucks up again now and then; call once a frame.
  void Look(engine::Scene& scene);
  /// Whether a barrel or truck whose blast would reach `body` lies by the line of fire from `eye`
  /// to `target`, where a stray round could set it off.
  bool ByTheLine(const glm::vec3& eye, const glm::vec3& body, const glm::vec3& target) const;
  /// The way out of the blasts that would reach `body`, longer the deeper in; zero when clear.
  glm::vec3 AwayFrom(const glm::vec3& body) const;
  /// Whether a blast would reach `point` (over the ground, with a metre to spare).
  bool Reaches(const glm::vec3& point) const { return AwayFrom(point) != glm::vec3(0.0f); }

 private:
  std::vector<engine::Ref<kit::ExplosiveObject>> explosives_;
  int framesLeft_ = 0;  // before the next look
};

}  // namespace app
