#pragma once
// Presentation pieces of the main menu that its builder adds: the slide show of robot posters
// and the pulsing play button.
#include <glm/vec3.hpp>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class LiveMenuHandler;

namespace scenes {

/// A slide show of three posters (robots and their captions) filling `panel`, a menu panel with a
/// RectTransform; it runs while the panel is shown.
LiveMenuHandler* AddMenuSlideShow(engine::Scene& scene, engine::GameObject& panel);

/// Makes `element` (a menu button) beat between its size and `scale`, `secondsEachWay` each way, also
/// on a paused screen.
void AddPulse(engine::GameObject& element, glm::vec3 scale = {1.08f, 1.08f, 1.0f},
              float secondsEachWay = 0.6f);

}  // namespace scenes
