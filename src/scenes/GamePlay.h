#pragma once
// The gameplay scene "GamePlay": one level on the outdoor map.
namespace engine {
class Scene;
}

namespace scenes {

/// Fills `scene` with the level: the controllers, the map with its two play areas, the player,
/// the robot templates, the three themes, the heads-up display and the dialogs.
void BuildGamePlay(engine::Scene& scene);

/// Starts painting the map's pictures on threads of their own, once per process, so that a
/// level's build finds them ready: while the window opens before a first level, or while the
/// player picks a level in the grid. A build that comes sooner waits for them.
void PaintThemesAhead();

}  // namespace scenes
