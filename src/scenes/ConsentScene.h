#pragma once
// The first scene: the services start, and on the first run the consent dialog asks.

namespace engine {
class Scene;
}

namespace scenes {

/// Position 0 of the scene list; goes on to position 1 (the splash).
void BuildConsent(engine::Scene& scene);

}  // namespace scenes
