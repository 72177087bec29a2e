#pragma once
// The reset screen, reached by `steelfield --reset`: erases all progress when it starts.

namespace engine {
class Scene;
}

namespace scenes {

void BuildReset(engine::Scene& scene);

}  // namespace scenes
