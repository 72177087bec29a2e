/*
 * Colours each button by comparing its level with the renderer's current one; Add keeps buttons
 * and levels paired by index.
 */
#include "front_end/QualityChoice.h"

#include "platform/render/Quality.h"
#include "platform/ui/Image.h"

namespace front_end {

void QualityChoice::Add(ui::Image* button, int level) {
  buttons.push_back(button);
  levels.push_back(level);
}

void QualityChoice::Show() const {
  // Stopping at the shorter list means a button without a level stays uncoloured.
  for (std::size_t i = 0; i < buttons.size() && i < levels.size(); ++i)
    if (buttons[i]) buttons[i]->color = levels[i] == render::Quality::GetLevel() ? chosenColor : color;
}

}  // namespace front_end
