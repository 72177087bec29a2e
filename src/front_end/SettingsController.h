#pragma once
// The settings dialog: the sound switch and the look-sensitivity slider, and with them the
// loudness of sound and music, graphics quality, the look (inverted pitch, field of view,
// gamepad sensitivity), vsync, full screen and the keyboard's bindings. Every control stores its
// value at once (GameSettings) and shows the state the game is in each time the dialog opens.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/Image.h"

namespace kit {
class FpsLook;
}
namespace ui {
class Slider;
class Text;
}  // namespace ui

class SettingsController : public engine::Component {
 public:
  /// The look controller the slider drives; the menu has none, a level may.
  kit::FpsLook* SensitivityController = nullptr;
  /// Icon of the sound switch and its two pictures (also used by the dialog's other switches).
  ui::Image* Sound = nullptr;
  ui::Sprite SoundOn;
  ui::Sprite SoundOff;
  ui::Slider* sensitivity = nullptr;

  /// Loudness of all sound and of the music, 0 to 1.
  ui::Slider* soundVolume = nullptr;
  ui::Slider* musicVolume = nullptr;
  /// The quality buttons' backgrounds, with the level each one chooses; the chosen one is marked.
  std::vector<ui::Image*> qualityButtons;
  std::vector<int> qualityLevels;
  glm::vec4 qualityColor{0.2f, 0.3f, 0.4f, 1.0f};
  glm::vec4 qualityChosenColor{0.9f, 0.65f, 0.15f, 1.0f};
  ui::Image* invertY = nullptr;
  ui::Slider* fieldOfView = nullptr;
  ui::Slider* gamepadSensitivity = nullptr;
  ui::Image* vsync = nullptr;
  ui::Image* fullScreen = nullptr;
  /// One row per rebindable action: the key shown on the row's button.
  struct KeyRow {
    std::string action;
    std::string caption;  // the action as the player reads it
    ui::Text* key = nullptr;
  };
  std::vector<KeyRow> keyRows;
  /// The line under the key list: what to press, or why a key was refused.
  ui::Text* keyMessage = nullptr;

  /// Toggles the global listener volume between 0 and 1, deciding by the volume itself.
  void SoundButtonPressed();
  /// Applies the slider's value to the look controller and stores it.
  void SensitivityValueChanged();

  void SoundVolumeChanged();
  void MusicVolumeChanged();
  void QualityButtonPressed(int level);
  void InvertYPressed();
  void FieldOfViewChanged();
  void GamepadSensitivityChanged();
  void VsyncPressed();
  void FullScreenPressed();
  /// Waits for the next key and gives it to `action`; a key another action holds is refused.
  void RebindPressed(std::string_view action);
  void ResetKeysPressed();
  /// Shows every control as the game is now (the dialog opens, or F5 changed the screen).
  void Refresh();

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  void ShowSwitch(ui::Image* icon, bool on) const;
  void ShowKeys();
  /// The dialog is filling its own controls; their notifications change nothing.
  bool refreshing_ = false;
};
