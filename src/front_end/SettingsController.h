#pragma once
// The settings dialog: the sound switch and the look-sensitivity slider.
#include "platform/engine/Component.h"
#include "platform/ui/Image.h"

namespace kit {
class FpsLook;
}
namespace ui {
class Slider;
}

class SettingsController : public engine::Component {
 public:
  /// The look controller the slider drives; the menu has none, a level may.
  kit::FpsLook* SensitivityController = nullptr;
  /// Icon of the sound switch and its two pictures.
  ui::Image* Sound = nullptr;
  ui::Sprite SoundOn;
  ui::Sprite SoundOff;
  ui::Slider* sensitivity = nullptr;

  /// Toggles the global listener volume between 0 and 1, deciding by the volume itself.
  void SoundButtonPressed();
  /// Applies the slider's value to the look controller and stores it.
  void SensitivityValueChanged();

 protected:
  void Start() override;
};
