#pragma once
// The game's sounds, made by its own code: the same name always gives the same samples.
// Names: "shot_pistol", "shot_rifle", "shot_shotgun", "shot_sniper", "shot_minigun",
// "shot_rocket", "melee_whoosh", "reload", "dry_fire" (an empty weapon's trigger), "footstep", "robot_servo",
// "robot_death", "explosion", "button_click", "typing_click", "hit_marker", "hit_headshot", "hit_kill" (the
// confirmations of the player's hits), "voice_kill_1" to "voice_kill_3",
// "ambient_green", "ambient_snow", "ambient_desert" (loops of the themes) and "menu_music" (a loop).
#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace audio {

class Synth {
 public:
  /// Mono, at this rate in Hz.
  static constexpr int kSampleRate = 22050;
  /// Every name Make knows, in a fixed order.
  static const std::vector<std::string_view>& Names();
  /// A freshly made clip, or nullptr for an unknown name.
  static std::shared_ptr<AudioClip> Make(std::string_view name);
};

}  // namespace audio
