/*
 * Moves the player's settings between the preference store and the audio, render, window and input
 * layers. No value is cached: a reader goes back to the store, checks what it finds and falls back
 * without rewriting the entry. Some setters also push the value to a live target, while others,
 * such as music volume and field of view, only store it for a later reader. ApplyAtStart,
 * ApplyDisplay and ApplyToPlayer push stored values out in bulk; the second needs the window open
 * and the third a level's player.
 */
#include "front_end/GameSettings.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/Debug.h"
#include "platform/input/KeyBindings.h"
#include "platform/kit/FpsLook.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/render/Camera.h"
#include "platform/render/Quality.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/window/Screen.h"
#include "progress/PrefKeys.h"

namespace GameSettings {
namespace {

using storage::PlayerPrefs;

constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;

// Only logs. A bad value found by a reader stays in the store, so the line repeats at each read
// until something overwrites the entry.
void Ignored(std::string_view key, const std::string& value) {
  engine::Debug::Log("Setting " + std::string(key) + " = " + value + " is out of range; using the default");
}

// A missing key gives the fallback silently, and both ends of the range are allowed. With the
// field of view's 50 to 100, a stored 100 is kept, while 120 is logged and read as 60.
float ReadFloat(std::string_view key, const Range& range) {
  if (!PlayerPrefs::HasKey(key)) return range.fallback;
  const float v = PlayerPrefs::GetFloat(key, range.fallback);
  if (std::isfinite(v) && v >= range.min && v <= range.max) return v;
  Ignored(key, std::to_string(v));
  return range.fallback;
}

// Stores a value a control gave; a value out of the control's range is refused.
bool WriteFloat(std::string_view key, const Range& range, float v) {
  // The finite test has to be there: a NaN compares false with both ends, so the two range tests
  // alone would let it through to the store.
  if (!std::isfinite(v) || v < range.min || v > range.max) {
    Ignored(key, std::to_string(v));
    return false;
  }
  PlayerPrefs::SetFloat(key, v);
  return true;
}

// Flags are stored as integers and only 0 and 1 count; a stored 2 is logged and gives the fallback
// rather than passing for true.
bool ReadFlag(std::string_view key, bool fallback) {
  if (!PlayerPrefs::HasKey(key)) return fallback;
  const int v = PlayerPrefs::GetInt(key);
  if (v == 0 || v == 1) return v == 1;
  Ignored(key, std::to_string(v));
  return fallback;
}

// The key of an action's hold-or-switch choice, and the choice when none is stored.
struct ModeKey {
  std::string_view key;
  kit::PressMode fallback;
};
// Sprint breaks out to the return below the switch, so every path returns a key, even for a value
// outside the enum.
ModeKey ModeKeyOf(HeldAction action) {
  switch (action) {
    case HeldAction::Zoom:
      return {PrefKeys::kZoomMode, kit::PressMode::Toggle};
    case HeldAction::Crouch:
      return {PrefKeys::kCrouchMode, kit::PressMode::Hold};
    case HeldAction::Sprint:
      break;
  }
  return {PrefKeys::kSprintMode, kit::PressMode::Hold};
}

// One key holds three states: 1 is on, 0 is off, and a missing or unusable entry is Auto, which
// leaves the choice to the sound device.
audio::Headphones StoredHeadphones() {
  if (!PlayerPrefs::HasKey(PrefKeys::kHeadphones)) return audio::Headphones::Auto;
  const int v = PlayerPrefs::GetInt(PrefKeys::kHeadphones);
  if (v == 0 || v == 1) return v == 1 ? audio::Headphones::On : audio::Headphones::Off;
  Ignored(PrefKeys::kHeadphones, std::to_string(v));
  return audio::Headphones::Auto;
}

// Works in three passes: collect the stored bindings, unbind all their actions, then bind each to
// its stored key. Actions without an entry keep the defaults set by the reset.
void ApplyKeys() {
  // Stored actions let go of their keys first, so two actions that swapped keys both load.
  input::KeyBindings::ResetAll();
  std::vector<std::pair<std::string_view, int>> stored;
  for (std::string_view action : input::KeyBindings::Actions())
    if (PlayerPrefs::HasKey(PrefKeys::Key(action)))
      stored.emplace_back(action, PlayerPrefs::GetInt(PrefKeys::Key(action)));
  for (const auto& [action, key] : stored) input::KeyBindings::Unbind(action);
  // When two actions are stored with the same key, the one earlier in Actions() order gets it and
  // the later one is refused. The refused action was unbound above, so it needs its default
  // restored or it would have no key.
  for (const auto& [action, key] : stored)
    if (!input::KeyBindings::Rebind(action, key)) {
      Ignored(PrefKeys::Key(action), std::to_string(key));
      input::KeyBindings::RestoreDefault(action);
    }
}

}  // namespace

float SoundVolume() { return ReadFloat(PrefKeys::kSoundVolume, kVolume); }
void SetSoundVolume(float volume) {
  // A refused volume returns before the listener is touched, so what is heard and what is stored
  // keep agreeing.
  if (!WriteFloat(PrefKeys::kSoundVolume, kVolume, volume)) return;
  audio::AudioListener::volume = volume;
}

float MusicVolume() { return ReadFloat(PrefKeys::kMusicVolume, kVolume); }
// Only stores. Playing music follows when its owner reads the value again, as
// MainMenuManager::RefreshSwitches does.
void SetMusicVolume(float volume) { WriteFloat(PrefKeys::kMusicVolume, kVolume, volume); }

int Quality() {
  if (!PlayerPrefs::HasKey(PrefKeys::kQualityLevel)) return render::Quality::kDefaultLevel;
  const int level = PlayerPrefs::GetInt(PrefKeys::kQualityLevel);
  if (level >= 0 && level < render::Quality::kLevelCount) return level;
  Ignored(PrefKeys::kQualityLevel, std::to_string(level));
  return render::Quality::kDefaultLevel;
}
void SetQuality(int level) {
  if (level < 0 || level >= render::Quality::kLevelCount)
    return Ignored(PrefKeys::kQualityLevel, std::to_string(level));
  render::Quality::SetLevel(level);
  PlayerPrefs::SetInt(PrefKeys::kQualityLevel, level);
}

bool Vsync() { return ReadFlag(PrefKeys::kVsync, true); }
void SetVsync(bool on) {
  window::Screen::SetVsync(on);
  PlayerPrefs::SetInt(PrefKeys::kVsync, on ? 1 : 0);
}

bool FullScreen() { return ReadFlag(PrefKeys::kFullScreen, false); }
// Records the choice without touching the screen, for callers such as FullScreenOption that have
// already switched it.
void StoreFullScreen(bool on) { PlayerPrefs::SetInt(PrefKeys::kFullScreen, on ? 1 : 0); }
void SetFullScreen(bool on) {
  if (on) {
    const window::Resolution display = window::Screen::currentResolution();
    window::Screen::SetResolution(display.width, display.height, true);
  } else {
    window::Screen::SetResolution(kWindowWidth, kWindowHeight, false);
  }
  StoreFullScreen(on);
}

// Unlike ReadFloat this clamps: 20 becomes 10 and 0.01 becomes 0.1. The finite test comes first
// because clamping would pass a NaN through; an infinity also gives the default 3, not the nearer
// end.
float ValidMouseSensitivity(float sensitivity) {
  if (!std::isfinite(sensitivity)) return kMouseSensitivity.fallback;
  return std::clamp(sensitivity, kMouseSensitivity.min, kMouseSensitivity.max);
}

// An explicit choice wins; under Auto the answer is the device's present state and can change
// without a setter being called.
bool Headphones() {
  const audio::Headphones stored = StoredHeadphones();
  return stored == audio::Headphones::Auto ? audio::AudioDevice::hrtf() : stored == audio::Headphones::On;
}
void SetHeadphones(bool on) {
  audio::AudioDevice::SetHeadphones(on ? audio::Headphones::On : audio::Headphones::Off);
  PlayerPrefs::SetInt(PrefKeys::kHeadphones, on ? 1 : 0);
}

float MouseSensitivity() {
  if (!PlayerPrefs::HasKey(PrefKeys::kSensitivityAmount)) return kMouseSensitivity.fallback;
  const float stored = PlayerPrefs::GetFloat(PrefKeys::kSensitivityAmount, kMouseSensitivity.fallback);
  const float valid = ValidMouseSensitivity(stored);
  // A stored NaN is reported too, since it compares unequal to the 3 that replaces it.
  if (valid != stored)
    engine::Debug::Log("Setting " + std::string(PrefKeys::kSensitivityAmount) + " = " +
                       std::to_string(stored) + " is out of range; using " + std::to_string(valid));
  return valid;
}
// An out-of-range value is stored at the nearer end, not refused as the other sliders' values are.
// A running look keeps its old sensitivity until ApplyToPlayer is called.
void SetMouseSensitivity(float sensitivity) {
  PlayerPrefs::SetFloat(PrefKeys::kSensitivityAmount, ValidMouseSensitivity(sensitivity));
}

float GamepadSensitivity() { return ReadFloat(PrefKeys::kGamepadSensitivity, kGamepadSensitivity); }
void SetGamepadSensitivity(float sensitivity) {
  WriteFloat(PrefKeys::kGamepadSensitivity, kGamepadSensitivity, sensitivity);
}

bool InvertY() { return ReadFlag(PrefKeys::kInvertY, false); }
void SetInvertY(bool on) { PlayerPrefs::SetInt(PrefKeys::kInvertY, on ? 1 : 0); }

float FieldOfView() { return ReadFloat(PrefKeys::kFieldOfView, kFieldOfView); }
void SetFieldOfView(float degrees) { WriteFloat(PrefKeys::kFieldOfView, kFieldOfView, degrees); }

// The mode shares the flag format, 1 for Toggle and 0 for Hold, so the fallback is turned into a
// bool for ReadFlag and the result back into a mode.
kit::PressMode Mode(HeldAction action) {
  const ModeKey m = ModeKeyOf(action);
  return ReadFlag(m.key, m.fallback == kit::PressMode::Toggle) ? kit::PressMode::Toggle
                                                               : kit::PressMode::Hold;
}
void SetMode(HeldAction action, kit::PressMode mode) {
  PlayerPrefs::SetInt(ModeKeyOf(action).key, mode == kit::PressMode::Toggle ? 1 : 0);
}

float InterfaceScale() { return ReadFloat(PrefKeys::kInterfaceScale, kInterfaceScale); }
void SetInterfaceScale(float scale) {
  if (WriteFloat(PrefKeys::kInterfaceScale, kInterfaceScale, scale)) ui::Canvas::SetPlayerScale(scale);
}

bool ReducedMotion() { return ReadFlag(PrefKeys::kReducedMotion, false); }
void SetReducedMotion(bool on) { PlayerPrefs::SetInt(PrefKeys::kReducedMotion, on ? 1 : 0); }

// The live binding is tried first and stored only on success, so a refused key never reaches the
// store.
bool RebindKey(std::string_view action, int key) {
  if (!input::KeyBindings::Rebind(action, key)) return false;
  PlayerPrefs::SetInt(PrefKeys::Key(action), key);
  return true;
}

void ResetKeys() {
  input::KeyBindings::ResetAll();
  // Entries are deleted, not overwritten with the defaults, so ApplyKeys skips these actions at
  // the next start.
  for (std::string_view action : input::KeyBindings::Actions()) PlayerPrefs::DeleteKey(PrefKeys::Key(action));
}

void ApplyAtStart() {
  audio::AudioListener::volume = SoundVolume();
  // Passes the stored three-way choice. Headphones() would reduce Auto to on or off and take the
  // decision away from the device.
  audio::AudioDevice::SetHeadphones(StoredHeadphones());
  render::Quality::SetLevel(Quality());
  ui::Canvas::SetPlayerScale(InterfaceScale());
  ApplyKeys();
}

void ApplyDisplay() {
  if (Vsync() != window::Screen::vsync()) window::Screen::SetVsync(Vsync());  // the window opens with it on
  // Compared first, so a window already in the stored mode is not resized.
  if (FullScreen() != window::Screen::fullScreen()) SetFullScreen(FullScreen());
}

// The look is required; each of the other three may be null and is then skipped. The values are
// copied once, so a setting changed later needs another call.
void ApplyToPlayer(kit::FpsLook& look, kit::WeaponInventory* weapons, render::Camera* camera,
                   kit::KitInput* controls) {
  look.sensitivity = MouseSensitivity();
  look.gamepadSensitivity = GamepadSensitivity();
  look.invertY = InvertY();
  look.motionEffects = !ReducedMotion();  // the view kick and the turn to what felled the player
  if (weapons) weapons->defaultFov = FieldOfView();
  if (camera) camera->fieldOfView = FieldOfView();
  if (controls) {
    controls->zoomMode = Mode(HeldAction::Zoom);
    controls->crouchMode = Mode(HeldAction::Crouch);
    controls->sprintMode = Mode(HeldAction::Sprint);
  }
}

}  // namespace GameSettings
