#pragma once
// The gameplay scene "GamePlay": one level on the outdoor map.
namespace engine {
class Scene;
}

namespace scenes {

/// Fills `scene` with the level: the controllers, the map with its two play areas, the player,
/// the robot templates, the three themes, the heads-up display and the dialogs.
void BuildGamePlay(engine::Scene& scene);

}  // namespace scenes
