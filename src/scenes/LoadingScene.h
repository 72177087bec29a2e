#pragma once
// The loading screen: loads "MainMenu" in the background behind a progress bar.

namespace engine {
class Scene;
}

namespace scenes {

/// Position 2 of the scene list.
void BuildLoading(engine::Scene& scene);

}  // namespace scenes
