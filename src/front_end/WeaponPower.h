#pragma once
// One power bar of a store entry: a fixed percentage on a slider and as text.
#include "platform/engine/Component.h"

namespace ui {
class Slider;
class Text;
}  // namespace ui

class WeaponPower : public engine::Component {
 public:
  /// Percentage, 0 to 100.
  int Value = 0;
  ui::Slider* power = nullptr;
  ui::Text* PowerText = nullptr;

 protected:
  void Start() override;
};
