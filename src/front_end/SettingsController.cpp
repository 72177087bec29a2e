#include "front_end/SettingsController.h"

#include <cmath>

#include "front_end/GameSettings.h"
#include "platform/audio/AudioListener.h"
#include "platform/input/KeyBindings.h"
#include "platform/kit/FpsLook.h"
#include "platform/render/Quality.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/window/Screen.h"
#include "progress/PrefKeys.h"

namespace {
constexpr float kLowestSensitivity = GameSettings::kMouseSensitivity.min;
constexpr const char* kPressAKey = "请按下新的按键（Esc 取消）";
constexpr const char* kKeysHint = "点击按键即可更改";

void Show(ui::Slider* slider, float value) {
  if (slider) slider->SetValueWithoutNotify(value);
}
}  // namespace

void SettingsController::Start() {
  const float stored = storage::PlayerPrefs::GetFloat(PrefKeys::kSensitivityAmount);
  // A damaged value (NaN, infinity) counts as too low and is replaced like one.
  if (!std::isfinite(stored) || stored < kLowestSensitivity)
    storage::PlayerPrefs::SetFloat(PrefKeys::kSensitivityAmount, kLowestSensitivity);
  if (sensitivity) sensitivity->SetValue(storage::PlayerPrefs::GetFloat(PrefKeys::kSensitivityAmount));
  if (sensitivity && SensitivityController) sensitivity->SetValue(SensitivityController->sensitivity);
  Refresh();
}

void SettingsController::OnDisable() {
  if (input::KeyBindings::capturing()) input::KeyBindings::CancelCapture();
}

void SettingsController::SensitivityValueChanged() {
  if (!sensitivity || refreshing_) return;
  // Without a look controller (the menu) the value is still stored for later.
  if (SensitivityController) SensitivityController->sensitivity = sensitivity->value();
  GameSettings::SetMouseSensitivity(sensitivity->value());
}

void SettingsController::SoundButtonPressed() {
  if (audio::AudioListener::volume != 1.0f) {
    GameSettings::SetSoundVolume(1.0f);
    if (Sound) Sound->sprite = SoundOn;
  } else {
    GameSettings::SetSoundVolume(0.0f);
    if (Sound) Sound->sprite = SoundOff;
  }
  Show(soundVolume, audio::AudioListener::volume);
}

void SettingsController::SoundVolumeChanged() {
  if (!soundVolume || refreshing_) return;
  GameSettings::SetSoundVolume(soundVolume->value());
  ShowSwitch(Sound, audio::AudioListener::volume > 0.0f);
}

void SettingsController::MusicVolumeChanged() {
  if (musicVolume && !refreshing_) GameSettings::SetMusicVolume(musicVolume->value());
}

void SettingsController::QualityButtonPressed(int level) {
  GameSettings::SetQuality(level);
  Refresh();
}

void SettingsController::InvertYPressed() {
  GameSettings::SetInvertY(!GameSettings::InvertY());
  if (SensitivityController) SensitivityController->invertY = GameSettings::InvertY();
  ShowSwitch(invertY, GameSettings::InvertY());
}

void SettingsController::FieldOfViewChanged() {
  if (fieldOfView && !refreshing_) GameSettings::SetFieldOfView(fieldOfView->value());
}

void SettingsController::GamepadSensitivityChanged() {
  if (!gamepadSensitivity || refreshing_) return;
  GameSettings::SetGamepadSensitivity(gamepadSensitivity->value());
  if (SensitivityController) SensitivityController->gamepadSensitivity = GameSettings::GamepadSensitivity();
}

void SettingsController::VsyncPressed() {
  GameSettings::SetVsync(!window::Screen::vsync());
  ShowSwitch(vsync, window::Screen::vsync());
}

void SettingsController::FullScreenPressed() {
  GameSettings::SetFullScreen(!window::Screen::fullScreen());
  ShowSwitch(fullScreen, window::Screen::fullScreen());
}

void SettingsController::RebindPressed(std::string_view action) {
  const std::string name(action);
  if (keyMessage) keyMessage->SetText(kPressAKey);
  for (KeyRow& row : keyRows)
    if (row.action == name && row.key) row.key->SetText("…");
  input::KeyBindings::CaptureNextKey([this, name](input::KeyCode key) {
    const std::string_view holder = input::KeyBindings::ActionOf(key);
    const bool taken = !GameSettings::RebindKey(name, key);
    ShowKeys();
    if (!keyMessage) return;
    if (!taken) return keyMessage->SetText(kKeysHint);
    std::string message = input::KeyBindings::KeyName(key) + " 无法使用";
    for (const KeyRow& row : keyRows)
      if (row.action == holder) message = input::KeyBindings::KeyName(key) + " 已用于“" + row.caption + "”";
    keyMessage->SetText(message);
  });
}

void SettingsController::ResetKeysPressed() {
  input::KeyBindings::CancelCapture();
  GameSettings::ResetKeys();
  ShowKeys();
  if (keyMessage) keyMessage->SetText(kKeysHint);
}

void SettingsController::Refresh() {
  refreshing_ = true;
  ShowSwitch(Sound, audio::AudioListener::volume > 0.0f);
  Show(soundVolume, audio::AudioListener::volume);
  Show(musicVolume, GameSettings::MusicVolume());
  Show(sensitivity,
       SensitivityController ? SensitivityController->sensitivity : GameSettings::MouseSensitivity());
  Show(fieldOfView, GameSettings::FieldOfView());
  Show(gamepadSensitivity, GameSettings::GamepadSensitivity());
  ShowSwitch(invertY, GameSettings::InvertY());
  ShowSwitch(vsync, window::Screen::vsync());
  ShowSwitch(fullScreen, window::Screen::fullScreen());
  for (std::size_t i = 0; i < qualityButtons.size() && i < qualityLevels.size(); ++i)
    if (qualityButtons[i])
      qualityButtons[i]->color =
          qualityLevels[i] == render::Quality::GetLevel() ? qualityChosenColor : qualityColor;
  ShowKeys();
  if (keyMessage) keyMessage->SetText(kKeysHint);
  refreshing_ = false;
}

void SettingsController::ShowSwitch(ui::Image* icon, bool on) const {
  if (icon) icon->sprite = on ? SoundOn : SoundOff;
}

void SettingsController::ShowKeys() {
  for (KeyRow& row : keyRows) {
    if (!row.key) continue;
    // All the keys when they fit the row's button ("W / Up"), else the first.
    constexpr std::size_t kLongest = 12;
    const std::vector<input::KeyCode> keys = input::KeyBindings::KeysOf(row.action);
    std::string shown;
    for (input::KeyCode key : keys) shown += (shown.empty() ? "" : " / ") + input::KeyBindings::KeyName(key);
    if (shown.size() > kLongest && !keys.empty()) shown = input::KeyBindings::KeyName(keys.front());
    row.key->SetText(shown.empty() ? "—" : shown);
  }
}
