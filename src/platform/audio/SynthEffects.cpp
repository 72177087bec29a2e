// Weapons, robots, explosions and interface clicks.
#include <cmath>

#include "platform/audio/SynthDsp.h"
#include "platform/audio/SynthParts.h"

namespace audio::synth {
using namespace dsp;

namespace {

// A gunshot is a bright crack, a noisy body and a low thump, plus an echo for long guns.
struct GunShape {
  // Sets the buffer's length; whatever is still ringing at the end is cut off there.
  float seconds;
  // Decay figures are rates per second for Decay: at 45 the crack falls to about 37% after 1/45 s,
  // or 22 ms. Filter figures are cutoffs in Hz.
  float crackDecay, crackHighPass;
  float bodyLowPass, bodyDecay, bodyLevel;
  // The thump's pitch slides from thumpFrom to thumpTo, both in Hz.
  float thumpFrom, thumpTo, thumpDecay, thumpLevel;
  // Delay in seconds; an echoLevel of 0 skips the echo stage altogether.
  float echoDelay, echoLevel;
  std::uint32_t seed;
};

const GunShape& ShapeOf(Gun gun) {
  // Rows must stay in the order of the Gun enum, as the enum's value is the index.
  static const GunShape shapes[] = {
      /* Pistol  */ {0.35f, 45, 900, 1600, 16, 0.6f, 170, 60, 28, 0.8f, 0.0f, 0.0f, 101},
      /* Rifle   */ {0.45f, 65, 1400, 2600, 11, 0.7f, 120, 50, 22, 0.7f, 0.11f, 0.2f, 202},
      /* Shotgun */ {0.75f, 35, 600, 900, 6, 1.0f, 90, 38, 10, 1.0f, 0.16f, 0.25f, 303},
      /* Sniper  */ {1.30f, 90, 1800, 2200, 7, 0.6f, 110, 40, 14, 0.9f, 0.23f, 0.35f, 404},
      /* Minigun */ {0.10f, 80, 1200, 2200, 35, 0.7f, 210, 90, 45, 0.6f, 0.0f, 0.0f, 505},
  };
  return shapes[int(gun)];
}

// A metallic click: a tick of noise and a short ring at `ringHz`.
void AddClick(std::vector<float>& out, float at, float ringHz, float level, Noise& noise) {
  // The filter and oscillator are new for each click, so every ring starts at phase zero; only the
  // noise carries on from one click to the next.
  OnePole tone(3000.0f);
  Oscillator ring;
  const int start = Frames(at), length = Frames(0.08f);
  // The second test drops the tail of a click that would run past the buffer.
  for (int i = 0; i < length && start + i < int(out.size()); ++i) {
    const float t = TimeOf(i);
    const float tick = tone.HighPass(noise.Next()) * Decay(t, 300.0f);
    // Added rather than assigned, so clicks may overlap. The tick is gone within a few
    // milliseconds while the ring lasts longer: after 0.08 s it is down to e^-4.8, under 1%, so
    // stopping there is barely audible.
    out[std::size_t(start) + std::size_t(i)] += level * (tick + 0.5f * ring.Sine(ringHz) * Decay(t, 60.0f));
  }
}

}  // namespace

std::vector<float> Shot(Gun gun) {
  const GunShape& g = ShapeOf(gun);
  // A fixed seed per gun makes every rendering of that gun identical.
  Noise noise(g.seed);
  OnePole crackFilter(g.crackHighPass), bodyFilter(g.bodyLowPass);
  Oscillator thump;
  std::vector<float> out(std::size_t(Frames(g.seconds)));
  for (int i = 0; i < int(out.size()); ++i) {
    const float t = TimeOf(i), n = noise.Next();
    // Crack and body filter the same noise sample, so they sound like one event. Each filter has
    // memory and must run exactly once per sample.
    const float crack = crackFilter.HighPass(n) * Decay(t, g.crackDecay);
    const float body = bodyFilter.LowPass(n) * Decay(t, g.bodyDecay) * g.bodyLevel * 2.0f;
    // The pitch reaches thumpTo after 0.15 s and holds. The minigun's 0.10 s buffer ends two
    // thirds of the way, at about 119 Hz on its slide from 210 to 90.
    const float boom =
        thump.Sine(Sweep(g.thumpFrom, g.thumpTo, t / 0.15f)) * Decay(t, g.thumpDecay) * g.thumpLevel;
    out[std::size_t(i)] = crack + body + boom;
  }
  if (g.echoLevel > 0.0f) {
    OnePole dull(1200.0f);
    const int delay = Frames(g.echoDelay);
    // Running backwards means out[i - delay] is still the dry shot, which gives a single echo.
    // Going forwards would feed echoes back into themselves and repeat them. For the rifle, a copy
    // at 0.2 of the level arrives 0.11 s later.
    for (int i = int(out.size()) - 1; i >= delay; --i)
      out[std::size_t(i)] += g.echoLevel * out[std::size_t(i - delay)];
    // Blending in a low-passed copy softens the highs of the whole shot, not just of the echo.
    for (float& s : out) s = 0.7f * s + 0.3f * dull.LowPass(s);
  }
  // The sum may go well beyond 1 before this, so the levels above matter only relative to each
  // other.
  Normalize(out, 0.9f);
  return out;
}

std::vector<float> RocketLaunch() {
  Noise noise(606);
  Biquad band;
  Oscillator thump;
  std::vector<float> out(std::size_t(Frames(1.1f)));
  for (int i = 0; i < int(out.size()); ++i) {
    const float t = TimeOf(i);
    // Retuning changes only the coefficients; the filter's memory carries on, so the band glides
    // up without restarting.
    band.BandPass(Sweep(400.0f, 2500.0f, t / 0.9f), 1.2f);
    const float whoosh = band.Process(noise.Next()) * std::fmin(1.0f, t / 0.05f) * Decay(t, 2.5f);
    const float launch = thump.Sine(Sweep(90.0f, 40.0f, t / 0.2f)) * Decay(t, 14.0f);
    // About 1 sample in 200 becomes a spark, some 110 a second. The second draw happens only for a
    // spark, so changing the threshold also shifts all the noise that follows.
    const float crackle = noise.Unit() > 0.995f ? noise.Next() * Decay(t, 3.0f) : 0.0f;
    out[std::size_t(i)] = 2.5f * whoosh + launch + 0.4f * crackle;
  }
  Normalize(out, 0.9f);
  return out;
}

std::vector<float> MeleeWhoosh() {
  Noise noise(707);
  Biquad band;
  const float seconds = 0.4f;
  std::vector<float> out(std::size_t(Frames(seconds)));
  for (int i = 0; i < int(out.size()); ++i) {
    const float x = TimeOf(i) / seconds;
    // The centre goes from 300 Hz to 1200 Hz at 0.2 s and back to 300 Hz.
    band.BandPass(300.0f + 900.0f * std::sin(kPi * x), 2.0f);  // swoops up and back down
    // The squared sine starts and ends at zero, so neither end clicks.
    const float envelope = std::pow(std::sin(kPi * x), 2.0f);
    out[std::size_t(i)] = band.Process(noise.Next()) * envelope;
  }
  Normalize(out, 0.8f);
  return out;
}

std::vector<float> Reload() {
  Noise noise(808);
  std::vector<float> out(std::size_t(Frames(0.75f)));
  AddClick(out, 0.02f, 1700.0f, 0.8f, noise);  // magazine out
  AddClick(out, 0.38f, 2200.0f, 1.0f, noise);  // magazine in
  AddClick(out, 0.60f, 3100.0f, 0.9f, noise);  // bolt forward
  // Starts 0.04 s after the previous click, while that one still rings, so the two merge into one
  // movement. It ends at 0.72 s, inside the 0.75 s buffer.
  AddClick(out, 0.64f, 2600.0f, 0.6f, noise);
  Normalize(out, 0.8f);
  return out;
}

std::vector<float> DryFire() {
  Noise noise(818);
  std::vector<float> out(std::size_t(Frames(0.12f)));
  AddClick(out, 0.005f, 1100.0f, 1.0f, noise);
  Normalize(out, 0.6f);
  return out;
}

std::vector<float> Footstep() {
  Noise noise(909);
  OnePole thud(400.0f), grit(2500.0f);
  Oscillator low;
  std::vector<float> out(std::size_t(Frames(0.18f)));
  for (int i = 0; i < int(out.size()); ++i) {
    const float t = TimeOf(i), n = noise.Next();
    // The 5 ms rise starts from silence, which keeps the step a thud rather than a click.
    const float envelope = std::fmin(1.0f, t / 0.005f) * Decay(t, 28.0f);
    out[std::size_t(i)] =
        envelope * (2.0f * thud.LowPass(n) + 0.15f * grit.HighPass(n) + 0.5f * low.Sine(70.0f));
  }
  Normalize(out, 0.7f);
  return out;
}

std::vector<float> RobotServo() {
  Oscillator saw, wobble, whine;
  OnePole soften(1800.0f);
  const float seconds = 0.7f;
  std::vector<float> out(std::size_t(Frames(seconds)));
  for (int i = 0; i < int(out.size()); ++i) {
    const float t = TimeOf(i);
    // The base climbs from 220 to 330 Hz in 0.25 s, then holds. The wobble moves it by 3% either
    // way, 30 times a second: about 10 Hz at the top.
    const float pitch = (220.0f + 110.0f * std::fmin(1.0f, t / 0.25f)) * (1.0f + 0.03f * wobble.Sine(30.0f));
    // Fades in over 0.05 s and out over the last 0.12 s, with a steady level between.
    const float envelope = std::fmin(1.0f, t / 0.05f) * std::fmin(1.0f, (seconds - t) / 0.12f);
    out[std::size_t(i)] =
        envelope * (soften.LowPass(saw.Saw(pitch)) + 0.2f * whine.Pulse(pitch * 2.0f, 0.3f));
  }
  Normalize(out, 0.6f);
  return out;
}

std::vector<float> RobotDeath() {
  Noise noise(1010);
  Oscillator tone, tremolo, thud;
  OnePole crunchFilter(1200.0f);
  const float seconds = 1.4f;
  std::vector<float> out(std::size_t(Frames(seconds)));
  const float crunches[] = {0.0f, 0.25f, 0.6f};
  for (int i = 0; i < int(out.size()); ++i) {
    const float t = TimeOf(i);
    // The tremolo swings the tone's level between 0.2 and 1.0, twelve times a second.
    float s =
        tone.Pulse(Sweep(520.0f, 50.0f, t / 1.1f)) * (0.6f + 0.4f * tremolo.Sine(12.0f)) * Decay(t, 1.8f);
    float crunch = 0.0f;
    // Each crunch restarts the envelope on top of what is left of earlier ones. At 0.25 s the
    // first is down to about 0.01, so the sum is about 1.01.
    for (float at : crunches)
      if (t >= at) crunch += Decay(t - at, 18.0f);
    s += 1.5f * crunchFilter.LowPass(noise.Next()) * crunch;
    // This oscillator first advances at 1.05 s, so its sine enters at zero without a jump.
    if (t >= 1.05f) s += thud.Sine(60.0f) * Decay(t - 1.05f, 12.0f);  // the body hits the ground
    out[std::size_t(i)] = s;
  }
  Normalize(out, 0.85f);
  return out;
}

std::vector<float> Explosion() {
  Noise noise(1111);
  Biquad rumble;
  Oscillator sub;
  std::vector<float> out(std::size_t(Frames(2.2f)));
  for (int i = 0; i < int(out.size()); ++i) {
    const float t = TimeOf(i), n = noise.Next();
    // The cutoff closes from 3000 to 250 Hz over 1.5 s, turning the blast into a dull rumble.
    rumble.LowPass(Sweep(3000.0f, 250.0f, t / 1.5f), 0.9f);
    const float attack = std::fmin(1.0f, t / 0.003f);
    float s = 1.6f * rumble.Process(n) * attack * Decay(t, 2.0f);
    s += sub.Sine(Sweep(60.0f, 26.0f, t / 1.2f)) * attack * Decay(t, 2.6f);
    // Roughly 66 samples a second pass this test. They use the unfiltered noise, so they stay
    // bright above the darkening rumble.
    if (noise.Unit() > 0.997f) s += 0.8f * n * Decay(t, 1.5f);  // debris crackle
    out[std::size_t(i)] = s;
  }
  Normalize(out, 0.95f);
  return out;
}

std::vector<float> ButtonClick() {
  Noise noise(1212);
  Oscillator high, higher;
  std::vector<float> out(std::size_t(Frames(0.06f)));
  for (int i = 0; i < int(out.size()); ++i) {
    const float t = TimeOf(i);
    // The noise dies within about 5 ms and marks the contact; the two sines, an octave apart, give
    // the click its pitch.
    out[std::size_t(i)] = high.Sine(1400.0f) * Decay(t, 80.0f) +
                          0.3f * higher.Sine(2800.0f) * Decay(t, 120.0f) +
                          0.3f * noise.Next() * Decay(t, 900.0f);
  }
  Normalize(out, 0.6f);
  return out;
}

std::vector<float> TypingClick() {
  Noise noise(1313);
  OnePole bright(3000.0f);
  Oscillator body;
  std::vector<float> out(std::size_t(Frames(0.04f)));
  for (int i = 0; i < int(out.size()); ++i) {
    const float t = TimeOf(i);
    // High-passed noise carries the tap, with a weaker 900 Hz tone under it for body.
    out[std::size_t(i)] =
        bright.HighPass(noise.Next()) * Decay(t, 200.0f) + 0.4f * body.Sine(900.0f) * Decay(t, 150.0f);
  }
  Normalize(out, 0.5f);
  return out;
}

std::vector<float> HitTick() {
  Noise noise(1414);
  OnePole bright(4000.0f);
  Oscillator tone;
  std::vector<float> out(std::size_t(Frames(0.05f)));
  for (int i = 0; i < int(out.size()); ++i) {
    const float t = TimeOf(i);
    // The tone outlasts the noise, which fades more than four times as fast.
    out[std::size_t(i)] =
        tone.Sine(2300.0f) * Decay(t, 90.0f) + 0.5f * bright.HighPass(noise.Next()) * Decay(t, 400.0f);
  }
  Normalize(out, 0.6f);
  return out;
}

std::vector<float> HeadshotPing() {
  Noise noise(1515);
  Oscillator low, high;
  std::vector<float> out(std::size_t(Frames(0.22f)));
  for (int i = 0; i < int(out.size()); ++i) {
    const float t = TimeOf(i);
    // The tones stand in a ratio of 3 to 2, and the upper one fades sooner, so the ping mellows as
    // it rings.
    out[std::size_t(i)] = low.Sine(3100.0f) * Decay(t, 18.0f) + 0.6f * high.Sine(4650.0f) * Decay(t, 26.0f) +
                          0.4f * noise.Next() * Decay(t, 500.0f);
  }
  Normalize(out, 0.7f);
  return out;
}

std::vector<float> KillChime() {
  Oscillator first, second;
  std::vector<float> out(std::size_t(Frames(0.32f)));
  for (int i = 0; i < int(out.size()); ++i) {
    const float t = TimeOf(i);
    float s = first.Triangle(880.0f) * Decay(t, 14.0f);
    // The second note is a fifth higher and has its own envelope from 0.08 s. The first is still
    // at about a third of its level then, so they overlap.
    if (t >= 0.08f) s += second.Triangle(1320.0f) * Decay(t - 0.08f, 10.0f);
    out[std::size_t(i)] = s;
  }
  Normalize(out, 0.7f);
  return out;
}

}  // namespace audio::synth
