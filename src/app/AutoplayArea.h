#pragma once
// The level's playable area as the bot sees it: the robots' ground ends at its edges, and a
// hunting robot can no longer find its way to a player beyond them.
#include <glm/vec3.hpp>

namespace engine {
class Scene;
}
namespace scenes {
struct PlayArea;
}

namespace app {

/// Metres the bot keeps inside the edges of the level's area.
constexpr float kAreaMargin = 4.0f;

/// The playable rectangle of the level's area.
const scenes::PlayArea& LevelArea();
/// `point` moved inside the level's area, `margin` metres from its edges.
glm::vec3 InsideArea(glm::vec3 point, float margin);

struct PickupsLeft {
  int medikits = 0;
  int boxes = 0;  // of ammunition
};
/// The pickups not yet taken in the level's area; the bot leaves the other area's alone.
PickupsLeft PickupsLeftIn(engine::Scene& scene);

}  // namespace app
