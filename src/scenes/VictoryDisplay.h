#pragma once
// The victory display of a won level: on a stage of its own, away from the map, the victory robot
// holds a model of the weapon the player finished the level with, in the stance that fits it,
// and sways while the won dialog is open. Its camera draws it over the level, to the dialog's left.
namespace engine {
class GameObject;
class Scene;
}  // namespace engine
namespace kit {
class WeaponInventory;
}

namespace scenes {

/// Builds the display under a hidden root "VictoryDisplay" and returns the root; show it on a win.
/// While it is shown `hud` is hidden.
engine::GameObject* BuildVictoryDisplay(engine::Scene& scene, kit::WeaponInventory& playerWeapons,
                                        engine::GameObject* hud);

}  // namespace scenes
