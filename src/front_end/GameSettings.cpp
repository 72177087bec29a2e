#include "front_end/GameSettings.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/engine/Debug.h"
#include "platform/input/KeyBindings.h"
#include "platform/kit/FpsLook.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/render/Camera.h"
#include "platform/render/Quality.h"
#include "platform/storage/Prefs.h"
#include "platform/window/Screen.h"
#include "progress/PrefKeys.h"

namespace GameSettings {
namespace {

using storage::PlayerPrefs;

constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;

void Ignored(std::string_view key, const std::string& value) {
  engine::Debug::Log("Setting " + std::string(key) + " = " + value + " is out of range; using the default");
}

float ReadFloat(std::string_view key, const Range& range) {
  if (!PlayerPrefs::HasKey(key)) return range.fallback;
  const float v = PlayerPrefs::GetFloat(key, range.fallback);
  if (std::isfinite(v) && v >= range.min && v <= range.max) return v;
  Ignored(key, std::to_string(v));
  return range.fallback;
}

// Stores a value a control gave; a value out of the control's range is refused.
bool WriteFloat(std::string_view key, const Range& range, float v) {
  if (!std::isfinite(v) || v < range.min || v > range.max) {
    Ignored(key, std::to_string(v));
    return false;
  }
  PlayerPrefs::SetFloat(key, v);
  return true;
}

bool ReadFlag(std::string_view key, bool fallback) {
  if (!PlayerPrefs::HasKey(key)) return fallback;
  const int v = PlayerPrefs::GetInt(key);
  if (v == 0 || v == 1) return v == 1;
  Ignored(key, std::to_string(v));
  return fallback;
}

void ApplyKeys() {
  // Stored actions let go of their keys first, so two actions that swapped keys both load.
  input::KeyBindings::ResetAll();
  std::vector<std::pair<std::string_view, int>> stored;
  for (std::string_view action : input::KeyBindings::Actions())
    if (PlayerPrefs::HasKey(PrefKeys::Key(action)))
      stored.emplace_back(action, PlayerPrefs::GetInt(PrefKeys::Key(action)));
  for (const auto& [action, key] : stored) input::KeyBindings::Unbind(action);
  for (const auto& [action, key] : stored)
    if (!input::KeyBindings::Rebind(action, key)) {
      Ignored(PrefKeys::Key(action), std::to_string(key));
      input::KeyBindings::RestoreDefault(action);
    }
}

}  // namespace

float SoundVolume() { return ReadFloat(PrefKeys::kSoundVolume, kVolume); }
void SetSoundVolume(float volume) {
  if (!WriteFloat(PrefKeys::kSoundVolume, kVolume, volume)) return;
  audio::AudioListener::volume = volume;
}

float MusicVolume() { return ReadFloat(PrefKeys::kMusicVolume, kVolume); }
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

float MouseSensitivity() {
  // Below the lowest the settings raise it to the lowest (as their start does), never to the default.
  if (PlayerPrefs::HasKey(PrefKeys::kSensitivityAmount)) {
    const float v = PlayerPrefs::GetFloat(PrefKeys::kSensitivityAmount);
    if (std::isfinite(v) && v < kMouseSensitivity.min) return kMouseSensitivity.min;
  }
  return ReadFloat(PrefKeys::kSensitivityAmount, kMouseSensitivity);
}
void SetMouseSensitivity(float sensitivity) {
  WriteFloat(PrefKeys::kSensitivityAmount, kMouseSensitivity, sensitivity);
}

float GamepadSensitivity() { return ReadFloat(PrefKeys::kGamepadSensitivity, kGamepadSensitivity); }
void SetGamepadSensitivity(float sensitivity) {
  WriteFloat(PrefKeys::kGamepadSensitivity, kGamepadSensitivity, sensitivity);
}

bool InvertY() { return ReadFlag(PrefKeys::kInvertY, false); }
void SetInvertY(bool on) { PlayerPrefs::SetInt(PrefKeys::kInvertY, on ? 1 : 0); }

float FieldOfView() { return ReadFloat(PrefKeys::kFieldOfView, kFieldOfView); }
void SetFieldOfView(float degrees) { WriteFloat(PrefKeys::kFieldOfView, kFieldOfView, degrees); }

bool RebindKey(std::string_view action, int key) {
  if (!input::KeyBindings::Rebind(action, key)) return false;
  PlayerPrefs::SetInt(PrefKeys::Key(action), key);
  return true;
}

void ResetKeys() {
  input::KeyBindings::ResetAll();
  for (std::string_view action : input::KeyBindings::Actions()) PlayerPrefs::DeleteKey(PrefKeys::Key(action));
}

void ApplyAtStart() {
  audio::AudioListener::volume = SoundVolume();
  render::Quality::SetLevel(Quality());
  ApplyKeys();
}

void ApplyDisplay() {
  if (Vsync() != window::Screen::vsync()) window::Screen::SetVsync(Vsync());  // the window opens with it on
  if (FullScreen() != window::Screen::fullScreen()) SetFullScreen(FullScreen());
}

void ApplyToPlayer(kit::FpsLook& look, kit::WeaponInventory* weapons, render::Camera* camera) {
  look.sensitivity = MouseSensitivity();
  look.gamepadSensitivity = GamepadSensitivity();
  look.invertY = InvertY();
  if (weapons) weapons->defaultFov = FieldOfView();
  if (camera) camera->fieldOfView = FieldOfView();
}

}  // namespace GameSettings
