/*
 * Keeps one table that pairs each sound name with the function that renders it. Both the name list
 * and the lookup read that table, so they can't disagree, and adding a sound means adding one row.
 * Nothing is rendered until a clip is asked for, and the finished samples aren't kept here.
 */
#include "platform/audio/Synth.h"

#include <functional>
#include <string>

#include "platform/audio/SynthDsp.h"
#include "platform/audio/SynthParts.h"

namespace audio {
namespace {

// The makers render at dsp::kRate but clips are labelled with kSampleRate; a mismatch would change
// their pitch and speed.
static_assert(Synth::kSampleRate == dsp::kRate);

struct Recipe {
  std::string_view name;
  std::function<std::vector<float>()> make;
};

const std::vector<Recipe>& Recipes() {
  using synth::Gun;
  // Built once, on first use. Makers that take an argument are wrapped in lambdas so that every
  // row is callable without one.
  static const std::vector<Recipe> recipes = {
      {"shot_pistol", [] { return synth::Shot(Gun::Pistol); }},
      {"shot_rifle", [] { return synth::Shot(Gun::Rifle); }},
      {"shot_shotgun", [] { return synth::Shot(Gun::Shotgun); }},
      {"shot_sniper", [] { return synth::Shot(Gun::Sniper); }},
      {"shot_minigun", [] { return synth::Shot(Gun::Minigun); }},
      {"shot_rocket", synth::RocketLaunch},
      {"melee_whoosh", synth::MeleeWhoosh},
      {"reload", synth::Reload},
      {"dry_fire", synth::DryFire},
      {"footstep", synth::Footstep},
      {"robot_servo", synth::RobotServo},
      {"robot_death", synth::RobotDeath},
      {"explosion", synth::Explosion},
      {"button_click", synth::ButtonClick},
      {"typing_click", synth::TypingClick},
      {"hit_marker", synth::HitTick},
      {"hit_headshot", synth::HeadshotPing},
      {"hit_kill", synth::KillChime},
      {"voice_kill_1", [] { return synth::KillVoice(1); }},
      {"voice_kill_2", [] { return synth::KillVoice(2); }},
      {"voice_kill_3", [] { return synth::KillVoice(3); }},
      {"ambient_green", synth::JungleAmbience},
      {"ambient_snow", synth::SnowWind},
      {"ambient_desert", synth::DesertWind},
      {"menu_music", synth::MenuMusic},
  };
  return recipes;
}

}  // namespace

const std::vector<std::string_view>& Synth::Names() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> all;
    // The views stay valid because the table's names are string literals.
    for (const Recipe& r : Recipes()) all.push_back(r.name);
    return all;
  }();
  return names;
}

std::shared_ptr<AudioClip> Synth::Make(std::string_view name) {
  // Only the matching recipe runs, and each call renders again from the start.
  for (const Recipe& r : Recipes())
    if (r.name == name) return std::make_shared<AudioClip>(std::string(name), r.make(), kSampleRate);
  return nullptr;
}

}  // namespace audio
