// Theme ambience loops and the menu music. Every slow movement (gusts, swells) has a period
// that divides the loop's length, so the loops join without a seam.
#include <algorithm>
#include <cmath>

#include "platform/audio/SynthDsp.h"
#include "platform/audio/SynthParts.h"

namespace audio::synth {
using namespace dsp;

namespace {

constexpr float kLoopSeconds = 8.0f;
constexpr float kFadeSeconds = 0.5f;

// A slow wave over the loop: `cycles` whole periods per loop, 0 to 1.
float Swell(float t, int cycles, float phase = 0.0f) {
  return 0.5f + 0.5f * std::sin(kTwoPi * (float(cycles) * t / kLoopSeconds + phase));
}

std::vector<float> LoopBuffer() {
  return std::vector<float>(std::size_t(Frames(kLoopSeconds + kFadeSeconds)));
}

// A bird call of a few rising or falling notes, added at `at` seconds, wrapping around the loop.
void AddBirdCall(std::vector<float>& out, float at, Noise& rng) {
  const int notes = 2 + int(rng.Unit() * 3.0f);
  const float base = 2200.0f + 1800.0f * rng.Unit();
  const bool rising = rng.Unit() > 0.5f;
  const int loopFrames = Frames(kLoopSeconds);
  int frame = Frames(at);
  Oscillator voice;
  for (int n = 0; n < notes; ++n) {
    const int length = Frames(0.07f + 0.08f * rng.Unit());
    for (int i = 0; i < length; ++i) {
      const float x = float(i) / float(length);
      const float hz = base * (rising ? 1.0f + 0.4f * x : 1.4f - 0.4f * x);
      out[std::size_t(frame % loopFrames)] += 0.25f * voice.Sine(hz) * std::sin(kPi * x);
      ++frame;
    }
    frame += Frames(0.04f);
  }
}

}  // namespace

std::vector<float> JungleAmbience() {
  Noise noise(2001), birds(2002);
  OnePole leaves(700.0f);
  Oscillator insect, insectBeat, cricket;
  std::vector<float> out = LoopBuffer();
  for (int i = 0; i < int(out.size()); ++i) {
    const float t = TimeOf(i);
    const float rustle = 0.5f * leaves.LowPass(noise.Next()) * (0.4f + 0.6f * Swell(t, 2));
    const float buzz = 0.05f * insect.Sine(4200.0f) * insectBeat.Sine(35.0f) * Swell(t, 1, 0.25f);
    const float chirpWindow = std::fmod(t, 0.6f) < 0.12f ? 1.0f : 0.0f;  // crickets in bursts
    const float chirps = 0.04f * cricket.Pulse(5100.0f, 0.2f) * chirpWindow * (std::fmod(t, 0.04f) < 0.02f);
    out[std::size_t(i)] = rustle + buzz + chirps;
  }
  for (int call = 0; call < 12; ++call)
    AddBirdCall(out, kLoopSeconds * (float(call) + birds.Unit()) / 12.0f, birds);
  FoldIntoLoop(out, Frames(kFadeSeconds));
  Normalize(out, 0.4f);
  return out;
}

std::vector<float> SnowWind() {
  Noise noise(2101);
  Biquad body, whistle;
  std::vector<float> out = LoopBuffer();
  for (int i = 0; i < int(out.size()); ++i) {
    const float t = TimeOf(i), n = noise.Next();
    const float gust = 0.3f + 0.4f * Swell(t, 1) + 0.3f * Swell(t, 3, 0.4f);
    body.BandPass(250.0f + 450.0f * gust, 0.8f);
    whistle.BandPass(850.0f + 250.0f * Swell(t, 2, 0.1f), 12.0f);
    out[std::size_t(i)] = gust * (body.Process(n) + 0.6f * whistle.Process(n) * Swell(t, 4));
  }
  FoldIntoLoop(out, Frames(kFadeSeconds));
  Normalize(out, 0.4f);
  return out;
}

std::vector<float> DesertWind() {
  Noise noise(2201);
  Biquad body;
  OnePole sand(4000.0f), rumble(150.0f);
  std::vector<float> out = LoopBuffer();
  for (int i = 0; i < int(out.size()); ++i) {
    const float t = TimeOf(i), n = noise.Next();
    const float gust = 0.35f + 0.65f * Swell(t, 2, 0.3f) * Swell(t, 1);
    body.BandPass(1200.0f + 800.0f * gust, 1.2f);
    const float hiss = 0.25f * sand.HighPass(n) * std::pow(Swell(t, 5, 0.7f), 4.0f);  // sand blown in sheets
    out[std::size_t(i)] = gust * body.Process(n) + hiss + 0.8f * rumble.LowPass(n);
  }
  FoldIntoLoop(out, Frames(kFadeSeconds));
  Normalize(out, 0.35f);
  return out;
}

// Four bars at 120 beats a minute (8 s), in A minor: A minor, F, C, G. One step is an eighth.
std::vector<float> MenuMusic() {
  constexpr int kSteps = 32;
  constexpr float kStep = kLoopSeconds / kSteps;
  constexpr int lead[kSteps] = {69, 72, 76, 72, 74, 72, 69, 0, 65, 69, 72, 69, 77, 76, 72, 0,
                                67, 72, 76, 79, 76, 74, 72, 0, 67, 71, 74, 79, 77, 74, 71, 74};
  constexpr int roots[4] = {45, 41, 48, 43};
  Noise noise(2301);
  Oscillator square, triangle, kick;
  OnePole hatFilter(6000.0f);
  std::vector<float> out(std::size_t(Frames(kLoopSeconds)));
  for (int i = 0; i < int(out.size()); ++i) {
    const float t = TimeOf(i);
    const int step = std::min(kSteps - 1, int(t / kStep));
    const float inStep = t - float(step) * kStep;
    const float noteEnvelope = std::fmin(1.0f, inStep / 0.005f) * Decay(inStep, 5.0f);
    float s = 0.0f;
    if (lead[step]) s += 0.25f * square.Pulse(MidiHz(lead[step]), 0.25f) * noteEnvelope;
    const int bass = roots[step / 8] + (step % 2 ? 12 : 0);  // octave bounce on the off-beats
    s += 0.35f * triangle.Triangle(MidiHz(bass)) * std::fmin(1.0f, (kStep - inStep) / 0.01f);
    s += 0.15f * hatFilter.HighPass(noise.Next()) * Decay(inStep, 60.0f);
    if (step % 2 == 0) s += 0.5f * kick.Sine(Sweep(150.0f, 45.0f, inStep / 0.1f)) * Decay(inStep, 18.0f);
    out[std::size_t(i)] = s;
  }
  Normalize(out, 0.5f);
  return out;
}

}  // namespace audio::synth
