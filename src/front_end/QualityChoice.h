#pragma once
// The 低/中/高 buttons of graphics quality, on the main panel and in the settings: each stands
// for a level, and the button of the level the game runs at is marked.
#include <glm/vec4.hpp>
#include <vector>

namespace ui {
class Image;
}

namespace front_end {

struct QualityChoice {
  /// The buttons' backgrounds, with the level each one chooses.
  std::vector<ui::Image*> buttons;
  std::vector<int> levels;
  glm::vec4 color{0.2f, 0.3f, 0.4f, 1.0f};
  glm::vec4 chosenColor{0.9f, 0.65f, 0.15f, 1.0f};

  void Add(ui::Image* button, int level);
  /// Marks the button of the current quality level, and only it.
  void Show() const;
};

}  // namespace front_end
