#pragma once
// The player's settings, kept in the preference store: loudness of sound and music, graphics
// quality, vsync and full screen, the look (mouse and stick sensitivity, inverted pitch, field
// of view) and the keyboard's bindings. Each setter applies the value at once and stores it; the
// readers check what they load, so a hand-edited store never reaches the game: a value out of
// range is ignored with a log line and the default used.
#include <string_view>

namespace kit {
class FpsLook;
class WeaponInventory;
}  // namespace kit
namespace render {
class Camera;
}

namespace GameSettings {

struct Range {
  float min;
  float max;
  float fallback;
};
/// The slider ranges; the lowest mouse sensitivity is the one the settings raise stored values to.
inline constexpr Range kVolume{0.0f, 1.0f, 1.0f};
inline constexpr Range kMouseSensitivity{3.0f, 10.0f, 3.0f};
inline constexpr Range kGamepadSensitivity{1.0f, 10.0f, 3.0f};
inline constexpr Range kFieldOfView{50.0f, 100.0f, 60.0f};

float SoundVolume();
void SetSoundVolume(float volume);
float MusicVolume();
void SetMusicVolume(float volume);
int Quality();
void SetQuality(int level);
bool Vsync();
void SetVsync(bool on);
bool FullScreen();
/// Stores the choice and switches the screen: full screen at the display's resolution, or the
/// 1280x720 window.
void SetFullScreen(bool on);
void StoreFullScreen(bool on);

float MouseSensitivity();
void SetMouseSensitivity(float sensitivity);
float GamepadSensitivity();
void SetGamepadSensitivity(float sensitivity);
bool InvertY();
void SetInvertY(bool on);
float FieldOfView();
void SetFieldOfView(float degrees);

/// Gives `action` the key `key` and stores it; false (nothing changed) when the key is taken.
bool RebindKey(std::string_view action, int key);
/// Every action back on its default keys, the stored bindings forgotten.
void ResetKeys();

/// At start: loudness, quality and the key bindings.
void ApplyAtStart();
/// With the window open: vsync and full screen.
void ApplyDisplay();
/// A level's player: the look, and the field of view of its camera and weapons.
void ApplyToPlayer(kit::FpsLook& look, kit::WeaponInventory* weapons, render::Camera* camera);

}  // namespace GameSettings
