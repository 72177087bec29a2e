#pragma once
// The player's settings, kept in the preference store: loudness of sound and music, graphics
// quality, vsync and full screen, the headphone mode, the look (mouse and stick sensitivity,
// inverted pitch, field of view), whether zoom, crouch and sprint hold or switch, the interface
// scale, reduced motion and the keyboard's bindings. Each setter applies the value at once and
// stores it; the readers check what they load, so a hand-edited store never reaches the game: a
// value out of range is ignored with a log line and the default used.
#include <string_view>

#include "platform/kit/KitInput.h"  // kit::PressMode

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
/// The slider ranges. The mouse sensitivity multiplies the look (kit::MouseDegreesPerCount):
/// 0.012 to 1.2 degrees a mouse count, 0.36 by default.
inline constexpr Range kVolume{0.0f, 1.0f, 1.0f};
inline constexpr Range kMouseSensitivity{0.1f, 10.0f, 3.0f};
inline constexpr Range kGamepadSensitivity{1.0f, 10.0f, 3.0f};
inline constexpr Range kFieldOfView{50.0f, 100.0f, 60.0f};
/// The level's interface drawn larger, 100 % to 150 %.
inline constexpr Range kInterfaceScale{1.0f, 1.5f, 1.0f};

/// The actions that may hold or switch.
enum class HeldAction { Zoom, Crouch, Sprint };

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
/// Headphone mode ("耳机模式"): sounds placed all round the head (HRTF). Until the player chooses,
/// the sound device decides from its output, and this reads what it decided.
bool Headphones();
void SetHeadphones(bool on);

/// The one rule for a mouse sensitivity, wherever it comes from (the store, a slider): out of
/// range it is brought to the nearer end, and one that is not a number is the default.
float ValidMouseSensitivity(float sensitivity);
float MouseSensitivity();
void SetMouseSensitivity(float sensitivity);
float GamepadSensitivity();
void SetGamepadSensitivity(float sensitivity);
bool InvertY();
void SetInvertY(bool on);
float FieldOfView();
void SetFieldOfView(float degrees);

/// Zoom switches by default (each press), crouch and sprint hold.
kit::PressMode Mode(HeldAction action);
void SetMode(HeldAction action, kit::PressMode mode);
float InterfaceScale();
void SetInterfaceScale(float scale);
/// No view kick, camera shake or head bob: what moves the view is only the player's own look.
bool ReducedMotion();
void SetReducedMotion(bool on);

/// Gives `action` the key `key` and stores it; false (nothing changed) when the key is taken.
bool RebindKey(std::string_view action, int key);
/// Every action back on its default keys, the stored bindings forgotten.
void ResetKeys();

/// At start: loudness, the headphone mode, quality, interface scale and the key bindings.
void ApplyAtStart();
/// With the window open: vsync and full screen.
void ApplyDisplay();
/// A level's player: the look (with its motion effects unless reduced motion is on), the field
/// of view of its camera and weapons, and how its controls hold or switch.
void ApplyToPlayer(kit::FpsLook& look, kit::WeaponInventory* weapons, render::Camera* camera,
                   kit::KitInput* controls);

}  // namespace GameSettings
