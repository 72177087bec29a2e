#pragma once
// The main menu scene "MainMenu": the main panel, the level selection panel, the weapon store,
// the profile, settings and exit dialogs.

namespace engine {
class Scene;
}

namespace scenes {

void BuildMainMenu(engine::Scene& scene);

}  // namespace scenes
