/*
 * Connects the dialog's controls to GameSettings. A handler stores the new value, passes it to the
 * level's player where the player uses it, and then redraws the affected icon or number from the
 * state that resulted. Refresh does the reverse, filling the controls from the current state, and
 * refreshing_ keeps slider handlers from treating that as player input. Key rebinding is the one
 * action that finishes later, in a callback from KeyBindings, so a pending capture is cancelled
 * when the dialog is disabled.
 */
#include "front_end/SettingsController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/input/KeyBindings.h"
#include "platform/kit/FpsLook.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/render/Camera.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/window/Screen.h"

namespace {
constexpr const char* kPressAKey = "请按下新的按键（Esc 取消）";
constexpr const char* kKeysHint = "点击按键即可更改";

// Moves the slider without notifying, so showing a value is not mistaken for the player changing
// it. A control absent from this dialog is skipped.
void Show(ui::Slider* slider, float value) {
  if (slider) slider->SetValueWithoutNotify(value);
}

// Handlers redraw the numbers together even when one slider moved, so a text is set only when its
// wording differs. Output longer than 31 characters would be cut to fit the buffer.
void ShowNumber(ui::Text* text, const char* format, float value) {
  if (!text) return;
  char shown[32];
  std::snprintf(shown, sizeof shown, format, static_cast<double>(value));
  if (text->text() != shown) text->SetText(shown);
}
}  // namespace

// Equal steps of the slider multiply the sensitivity by equal factors. If the range were 1 to 100,
// position 0.5 would give 1 * 100^0.5 = 10, not 50. A NaN or infinite position counts as 0, the
// low end.
float SettingsController::SensitivityAt(float position) {
  const GameSettings::Range& r = GameSettings::kMouseSensitivity;
  const float t = std::isfinite(position) ? std::clamp(position, 0.0f, 1.0f) : 0.0f;
  return GameSettings::ValidMouseSensitivity(r.min * std::pow(r.max / r.min, t));
}

// The inverse of SensitivityAt, used to place the slider. In a range of 1 to 100, sensitivity 10
// gives log(10) / log(100) = 0.5. The value is validated before the logarithm, which needs a
// positive argument.
float SettingsController::SensitivityPosition(float sensitivity) {
  const GameSettings::Range& r = GameSettings::kMouseSensitivity;
  return std::log(GameSettings::ValidMouseSensitivity(sensitivity) / r.min) / std::log(r.max / r.min);
}

void SettingsController::Start() { Refresh(); }

// The capture callbacks hold this dialog and write to its texts, and without this the next key
// pressed after closing would still be taken as a binding.
void SettingsController::OnDisable() {
  if (input::KeyBindings::capturing()) input::KeyBindings::CancelCapture();
}

void SettingsController::SensitivityValueChanged() {
  if (!sensitivity || refreshing_) return;
  // Without a look controller (the menu) the value is still stored for later.
  GameSettings::SetMouseSensitivity(SensitivityAt(sensitivity->value()));
  // Applied after storing, because ApplyToLevel passes on the look controller and its parts, not
  // the new value.
  ApplyToLevel();
  ShowNumbers();
}

// Only a volume of exactly 1 is muted; a partial one goes to full first. From 0.4, one press gives
// 1 and the next gives 0.
void SettingsController::SoundButtonPressed() {
  if (audio::AudioListener::volume != 1.0f) {
    GameSettings::SetSoundVolume(1.0f);
    if (Sound) Sound->sprite = SoundOn;
  } else {
    GameSettings::SetSoundVolume(0.0f);
    if (Sound) Sound->sprite = SoundOff;
  }
  // The slider follows the button quietly, otherwise it would call SoundVolumeChanged and store
  // the volume a second time.
  Show(soundVolume, audio::AudioListener::volume);
  ShowNumbers();
}

// Icon and number are drawn from the listener's volume after the change, not from the slider, so
// they show what is heard. Dragging to 0 turns the icon off, and any volume above 0 turns it on.
void SettingsController::SoundVolumeChanged() {
  if (!soundVolume || refreshing_) return;
  GameSettings::SetSoundVolume(soundVolume->value());
  ShowSwitch(Sound, audio::AudioListener::volume > 0.0f);
  ShowNumbers();
}

void SettingsController::MusicVolumeChanged() {
  if (!musicVolume || refreshing_) return;
  GameSettings::SetMusicVolume(musicVolume->value());
  // Heard while the slider moves, as the sound slider is.
  for (audio::AudioSource* source : music)
    if (source) source->volume = GameSettings::MusicVolume();
  ShowNumbers();
}

void SettingsController::QualityButtonPressed(int level) {
  GameSettings::SetQuality(level);
  Refresh();
}

void SettingsController::InvertYPressed() {
  GameSettings::SetInvertY(!GameSettings::InvertY());
  ApplyToLevel();
  ShowSwitch(invertY, GameSettings::InvertY());
}

void SettingsController::FieldOfViewChanged() {
  if (!fieldOfView || refreshing_) return;
  GameSettings::SetFieldOfView(fieldOfView->value());
  ApplyToLevel();
  ShowNumbers();
}

void SettingsController::GamepadSensitivityChanged() {
  if (!gamepadSensitivity || refreshing_) return;
  GameSettings::SetGamepadSensitivity(gamepadSensitivity->value());
  ApplyToLevel();
  ShowNumbers();
}

void SettingsController::ModePressed(GameSettings::HeldAction action) {
  const bool toggles = GameSettings::Mode(action) == kit::PressMode::Toggle;
  GameSettings::SetMode(action, toggles ? kit::PressMode::Hold : kit::PressMode::Toggle);
  ApplyToLevel();
  ShowModes();
}

// Unlike the look controls, this does not touch the level's player, so storing the scale and
// redrawing its number is enough here.
void SettingsController::InterfaceScaleChanged() {
  if (!interfaceScale || refreshing_) return;
  GameSettings::SetInterfaceScale(interfaceScale->value());
  ShowNumbers();
}

void SettingsController::ReducedMotionPressed() {
  GameSettings::SetReducedMotion(!GameSettings::ReducedMotion());
  ShowSwitch(reducedMotion, GameSettings::ReducedMotion());
  ApplyToLevel();
}

// Toggles from the window's actual state and reads it again for the icon, so the switch shows what
// the window reports after the request.
void SettingsController::VsyncPressed() {
  GameSettings::SetVsync(!window::Screen::vsync());
  ShowSwitch(vsync, window::Screen::vsync());
}

void SettingsController::FullScreenPressed() {
  GameSettings::SetFullScreen(!window::Screen::fullScreen());
  ShowSwitch(fullScreen, window::Screen::fullScreen());
}

void SettingsController::HeadphonesPressed() {
  GameSettings::SetHeadphones(!GameSettings::Headphones());
  ShowSwitch(headphones, GameSettings::Headphones());
}

void SettingsController::RebindPressed(std::string_view action) {
  // An owned copy, because the callback runs after this call returns, when the text behind the
  // view may be gone.
  const std::string name(action);
  if (keyMessage) keyMessage->SetText(kPressAKey);
  for (KeyRow& row : keyRows)
    if (row.action == name && row.key) row.key->SetText("…");
  input::KeyBindings::CaptureNextKey(
      [this, name](input::KeyCode key) {
        // Looked up before the rebind attempt, so the refusal message can name the action that
        // held the key at that moment.
        const std::string_view holder = input::KeyBindings::ActionOf(key);
        const bool taken = !GameSettings::RebindKey(name, key);
        // Redrawn on success and refusal alike, since the row still shows "…" in place of its key.
        ShowKeys();
        if (!keyMessage) return;
        if (!taken) return keyMessage->SetText(kKeysHint);
        // The general refusal, kept when no row belongs to the holder. If a row matches, its
        // caption replaces this with a message saying which action uses the key.
        std::string message = input::KeyBindings::KeyName(key) + " 无法使用";
        for (const KeyRow& row : keyRows)
          if (row.action == holder)
            message = input::KeyBindings::KeyName(key) + " 已用于“" + row.caption + "”";
        keyMessage->SetText(message);
      },
      [this] {  // Escape: the key stays as it was, and the row says so again
        ShowKeys();
        if (keyMessage) keyMessage->SetText(kKeysHint);
      });
}

void SettingsController::ResetKeysPressed() {
  // A capture still waiting would otherwise bind the next key on top of the restored defaults.
  input::KeyBindings::CancelCapture();
  GameSettings::ResetKeys();
  ShowKeys();
  if (keyMessage) keyMessage->SetText(kKeysHint);
}

void SettingsController::Refresh() {
  // Covers the whole fill, so a slider handler called meanwhile returns before it stores anything.
  refreshing_ = true;
  ShowSwitch(Sound, audio::AudioListener::volume > 0.0f);
  Show(soundVolume, audio::AudioListener::volume);
  Show(musicVolume, GameSettings::MusicVolume());
  Show(sensitivity, SensitivityPosition(GameSettings::MouseSensitivity()));
  Show(fieldOfView, GameSettings::FieldOfView());
  Show(gamepadSensitivity, GameSettings::GamepadSensitivity());
  Show(interfaceScale, GameSettings::InterfaceScale());
  ShowSwitch(invertY, GameSettings::InvertY());
  ShowSwitch(vsync, window::Screen::vsync());
  ShowSwitch(fullScreen, window::Screen::fullScreen());
  ShowSwitch(reducedMotion, GameSettings::ReducedMotion());
  quality.Show();
  ShowNumbers();
  ShowModes();
  ShowSwitch(headphones, GameSettings::Headphones());
  ShowKeys();
  if (keyMessage) keyMessage->SetText(kKeysHint);
  refreshing_ = false;
}

void SettingsController::ShowNumbers() const {
  ShowNumber(soundVolumeText, "%.0f%%", audio::AudioListener::volume * 100.0f);
  ShowNumber(musicVolumeText, "%.0f%%", GameSettings::MusicVolume() * 100.0f);
  const float degrees = kit::MouseDegreesPerCount(GameSettings::MouseSensitivity());
  // Small turns get a third decimal so that fine steps stay visible: 0.044 shows as "0.044°"
  // rather than "0.04°", while 0.25 shows as "0.25°".
  ShowNumber(sensitivityText, degrees < 0.1f ? "%.3f°" : "%.2f°", degrees);
  ShowNumber(gamepadSensitivityText, "%.1f", GameSettings::GamepadSensitivity());
  ShowNumber(fieldOfViewText, "%.0f°", GameSettings::FieldOfView());
  ShowNumber(interfaceScaleText, "%.0f%%", GameSettings::InterfaceScale() * 100.0f);
}

void SettingsController::ShowModes() const {
  for (const ModeRow& row : modeRows)
    if (row.shown)
      row.shown->SetText(GameSettings::Mode(row.action) == kit::PressMode::Toggle ? "切换" : "按住");
}

// Without a look controller there is no player to update, and the setting is only stored.
// Otherwise the inventory is sought on the controller's own object, the camera on it or below, and
// the input on it or above; the player's hierarchy must keep that layout.
void SettingsController::ApplyToLevel() const {
  if (!SensitivityController) return;
  engine::GameObject& player = SensitivityController->gameObject();
  GameSettings::ApplyToPlayer(*SensitivityController, player.GetComponent<kit::WeaponInventory>(),
                              player.GetComponentInChildren<render::Camera>(),
                              player.GetComponentInParent<kit::KitInput>());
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
    // The limit counts bytes, including the separators. "W / Up" has 6 and is shown whole, while
    // "Left Shift / Right Shift" has 24 and becomes "Left Shift". An action with no key shows a
    // dash.
    if (shown.size() > kLongest && !keys.empty()) shown = input::KeyBindings::KeyName(keys.front());
    row.key->SetText(shown.empty() ? "—" : shown);
  }
}
