#pragma once
// The splash screen: the game's title for a few seconds, then the next scene of the list.

namespace engine {
class Scene;
}

namespace scenes {

/// Position 1 of the scene list; goes on to position 2 (the loading screen).
void BuildSplash(engine::Scene& scene);

}  // namespace scenes
