#pragma once
// The game's settings dialog, built the same for the main menu and for a level's pause dialog.
#include <functional>

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine
class SettingsController;

namespace scenes {

/// Low, medium and high of the graphics quality levels 0 to 5, as on the main panel.
inline constexpr int kQualityLevels[] = {1, 3, 5};

/// The settings dialog under `canvas`, named "SettingsDialog"; 完成 calls `close`. The caller
/// hides it and, in a level, sets the controller's look.
SettingsController* BuildSettingsDialog(engine::Scene& scene, engine::Transform* canvas,
                                        std::function<void()> close);

}  // namespace scenes
