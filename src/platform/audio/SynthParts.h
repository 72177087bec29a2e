#pragma once
// The sound makers behind Synth (platform-internal): mono samples at dsp::kRate, normalised.
#include <vector>

namespace audio::synth {

enum class Gun { Pistol, Rifle, Shotgun, Sniper, Minigun };

// SynthEffects.cpp
std::vector<float> Shot(Gun gun);
std::vector<float> RocketLaunch();
std::vector<float> MeleeWhoosh();
std::vector<float> Reload();
// The trigger pulled on an empty weapon: one dry, dull click.
std::vector<float> DryFire();
std::vector<float> Footstep();
std::vector<float> RobotServo();
std::vector<float> RobotDeath();
std::vector<float> Explosion();
std::vector<float> ButtonClick();
std::vector<float> TypingClick();
// The hit confirmations: a tick for a hit, a ringing ping for a headshot, a rising pair of
// notes for a kill.
std::vector<float> HitTick();
std::vector<float> HeadshotPing();
std::vector<float> KillChime();

// SynthVoices.cpp: three kill-message voices, 1 to 3.
std::vector<float> KillVoice(int which);

// SynthAmbience.cpp
std::vector<float> JungleAmbience();
std::vector<float> SnowWind();
std::vector<float> DesertWind();
std::vector<float> MenuMusic();

}  // namespace audio::synth
