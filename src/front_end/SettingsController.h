#pragma once
// The settings dialog: the sound switch and the look-sensitivity slider, and with them the
// loudness of sound and music, graphics quality, the look (inverted pitch, field of view,
// gamepad sensitivity), whether zoom, crouch and sprint hold or switch, the interface scale,
// reduced motion, vsync, full screen, the headphone mode and the keyboard's bindings. Every
// control stores its value at once (GameSettings), applies it to a level's player when the dialog
// is over a level, shows its value as a number where it has one, and shows the state the game is
// in each time the dialog opens.
#include <string>
#include <string_view>
#include <vector>

#include "front_end/GameSettings.h"
#include "front_end/QualityChoice.h"
#include "platform/engine/Component.h"
#include "platform/ui/Image.h"

namespace audio {
class AudioSource;
}
namespace kit {
class FpsLook;
}
namespace ui {
class Slider;
class Text;
}  // namespace ui

class SettingsController : public engine::Component {
 public:
  /// The look controller the slider drives: a level's player; the menu has none.
  kit::FpsLook* SensitivityController = nullptr;
  /// Icon of the sound switch and its two pictures (also used by the dialog's other switches).
  ui::Image* Sound = nullptr;
  ui::Sprite SoundOn;
  ui::Sprite SoundOff;
  /// The mouse's turn per count on a logarithmic travel, 0 to 1 (see SensitivityAt).
  ui::Slider* sensitivity = nullptr;

  /// Loudness of all sound and of the music, 0 to 1.
  ui::Slider* soundVolume = nullptr;
  ui::Slider* musicVolume = nullptr;
  /// The music the music slider is heard on while it moves (the menu's).
  std::vector<audio::AudioSource*> music;
  front_end::QualityChoice quality;
  ui::Image* invertY = nullptr;
  ui::Slider* fieldOfView = nullptr;
  ui::Slider* gamepadSensitivity = nullptr;
  ui::Image* vsync = nullptr;
  ui::Image* fullScreen = nullptr;
  /// One row per action that may hold or switch: the button's label, "按住" or "切换".
  struct ModeRow {
    GameSettings::HeldAction action;
    ui::Text* shown = nullptr;
  };
  std::vector<ModeRow> modeRows;
  /// 1 to 1.5.
  ui::Slider* interfaceScale = nullptr;
  ui::Image* reducedMotion = nullptr;
  /// The number beside each slider: percent, degrees a mouse count, degrees of view, the
  /// stick's multiplier.
  ui::Text* soundVolumeText = nullptr;
  ui::Text* musicVolumeText = nullptr;
  ui::Text* sensitivityText = nullptr;
  ui::Text* gamepadSensitivityText = nullptr;
  ui::Text* fieldOfViewText = nullptr;
  ui::Text* interfaceScaleText = nullptr;
  ui::Image* headphones = nullptr;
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
  /// Switches `action` between held and switched by each press.
  void ModePressed(GameSettings::HeldAction action);
  void InterfaceScaleChanged();
  void ReducedMotionPressed();
  void HeadphonesPressed();
  /// Waits for the next key and gives it to `action`; a key another action holds is refused.
  void RebindPressed(std::string_view action);
  void ResetKeysPressed();
  /// Shows every control as the game is now (the dialog opens, or F5 changed the screen).
  void Refresh();

  /// The mouse sensitivity at slider position `position` (0 to 1): the range's lowest to its
  /// highest, by equal ratios, so the fine low end has as much travel as the high one.
  static float SensitivityAt(float position);
  static float SensitivityPosition(float sensitivity);

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  void ShowSwitch(ui::Image* icon, bool on) const;
  void ShowNumbers() const;
  void ShowModes() const;
  void ShowKeys();
  /// The stored look, field of view and modes reach the level's player, if there is one.
  void ApplyToLevel() const;
  /// The dialog is filling its own controls; their notifications change nothing.
  bool refreshing_ = false;
};
