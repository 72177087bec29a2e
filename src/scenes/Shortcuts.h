#pragma once
// The desktop shortcuts every scene carries: F5 toggles full screen wherever the player is.
namespace engine {
class Scene;
}

namespace scenes {

void AddShortcuts(engine::Scene& scene);

}  // namespace scenes
