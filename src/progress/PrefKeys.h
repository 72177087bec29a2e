#pragma once
// Every preference key the game uses, so screens agree on spelling, type and absent value.
#include <string>
#include <string_view>

namespace PrefKeys {

// Integers unless noted; absent keys read 0, 0.0 or "".
inline constexpr std::string_view kCurrentLevel = "CurrentLevel";  ///< level number - 1 of the level played
inline constexpr std::string_view kSelectedWeapon = "SelectedWeapon";  ///< weapon index carried into a level
inline constexpr std::string_view kUnlockGun = "UnlockGun";    ///< weapon the menu must sell first; <= 0 none
inline constexpr std::string_view kTotalCoins = "TotalCoins";  ///< coin balance
inline constexpr std::string_view kSelectedEnv = "SelectedEnv";  ///< theme: 0 green, 1 snow, 2 desert
inline constexpr std::string_view kGreen = "Green";              ///< 1: green theme applied once
inline constexpr std::string_view kSnow = "Snow";                ///< 1: snow theme applied once
inline constexpr std::string_view kDesert = "Desert";            ///< 1: desert theme applied once
inline constexpr std::string_view kIsFirstTime = "IsFirstTime";  ///< 1: consent accepted
inline constexpr std::string_view kRandomCodenameAssigned =
    "RandomCodenameAssigned";                                                ///< present: profile named
inline constexpr std::string_view kSelectedAvatar = "SelectedAvatar";        ///< avatar index of the profile
inline constexpr std::string_view kUserName = "UserName";                    ///< string: player name
inline constexpr std::string_view kSensitivityAmount = "SensitivityAmount";  ///< float 0.1..10: mouse look; 3

// The player's settings (absent: the default noted).
inline constexpr std::string_view kSoundVolume = "SoundVolume";    ///< float 0..1: loudness of all sound; 1
inline constexpr std::string_view kMusicVolume = "MusicVolume";    ///< float 0..1: menu music; 1
inline constexpr std::string_view kQualityLevel = "QualityLevel";  ///< graphics quality 0..5; 3
inline constexpr std::string_view kInvertY = "InvertY";            ///< 1: pushing forward looks down; 0
inline constexpr std::string_view kFieldOfView = "FieldOfView";    ///< float: degrees, 50..100; 60
inline constexpr std::string_view kGamepadSensitivity =
    "GamepadSensitivity";                                      ///< float: stick look, 1..10; 3
inline constexpr std::string_view kVsync = "Vsync";            ///< 0: frames not held to the display; 1
inline constexpr std::string_view kFullScreen = "FullScreen";  ///< 1: full screen; 0
inline constexpr std::string_view kZoomMode = "ZoomMode";      ///< 0 held, 1 switched by each press; 1
inline constexpr std::string_view kCrouchMode = "CrouchMode";  ///< 0 held, 1 switched by each press; 0
inline constexpr std::string_view kSprintMode = "SprintMode";  ///< 0 held, 1 switched by each press; 0
inline constexpr std::string_view kInterfaceScale = "InterfaceScale";  ///< float 1..1.5: level interface; 1
inline constexpr std::string_view kReducedMotion = "ReducedMotion";    ///< 1: no kick, shake or bob; 0
inline constexpr std::string_view kHeadphones =
    "Headphones";  ///< 1: headphone mode, 0: speakers; the device decides
inline constexpr std::string_view kKeyPrefix = "Key";

inline constexpr std::string_view kWeaponPrefix = "Weapon";
inline constexpr std::string_view kUnlockedLevelsPrefix = "UnlockedLevels";

/// "Weapon" + weapon index in decimal, e.g. "Weapon2": 1 when the player owns that weapon.
inline std::string Weapon(int index) { return std::string(kWeaponPrefix) + std::to_string(index); }

/// "Key" + action name, e.g. "KeyJump": the key position (SDL scancode) the player bound to it.
inline std::string Key(std::string_view action) { return std::string(kKeyPrefix) + std::string(action); }

/// "UnlockedLevels" + theme index in decimal: the theme's highest unlocked stored level index.
inline std::string UnlockedLevels(int theme) {
  return std::string(kUnlockedLevelsPrefix) + std::to_string(theme);
}

}  // namespace PrefKeys
