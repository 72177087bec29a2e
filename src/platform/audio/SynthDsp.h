#pragma once
// The building blocks of the game's synthesised sounds (platform-internal): a seeded noise
// source, filters, envelopes and buffer finishing. Everything is deterministic: the same calls
// give the same samples on every machine.
#include <cmath>
#include <cstdint>
#include <vector>

namespace audio::dsp {

constexpr int kRate = 22050;
constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;

inline int Frames(float seconds) { return int(seconds * float(kRate)); }
inline float TimeOf(int frame) { return float(frame) / float(kRate); }
inline float MidiHz(int note) { return 440.0f * std::pow(2.0f, float(note - 69) / 12.0f); }
inline float Decay(float t, float perSecond) { return std::exp(-t * perSecond); }
/// 0 -> `from`, 1 -> `to` along an exponential curve (pitch sweeps).
inline float Sweep(float from, float to, float x) { return from * std::pow(to / from, std::fmin(x, 1.0f)); }

/// White noise, -1 to 1, from a 32-bit xorshift generator (never the game's own generator).
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return float(state_) / 2147483648.0f - 1.0f;
  }
  /// 0 to 1.
  float Unit() { return 0.5f * (Next() + 1.0f); }

 private:
  std::uint32_t state_;
};

/// A sine oscillator whose frequency may change every sample.
class Oscillator {
 public:
  float Sine(float hz) { return std::sin(kTwoPi * Step(hz)); }
  /// Pulse wave with the given duty cycle (0.5 square).
  float Pulse(float hz, float duty = 0.5f) { return Step(hz) < duty ? 1.0f : -1.0f; }
  float Saw(float hz) { return 2.0f * Step(hz) - 1.0f; }
  float Triangle(float hz) { return 1.0f - 4.0f * std::fabs(Step(hz) - 0.5f); }

 private:
  float Step(float hz) {
    const float p = phase_;
    phase_ += hz / float(kRate);
    phase_ -= std::floor(phase_);
    return p;
  }
  float phase_ = 0.0f;
};

/// One-pole smoothing filter: low-pass output, or the high-pass rest.
class OnePole {
 public:
  explicit OnePole(float cutoffHz) { SetCutoff(cutoffHz); }
  void SetCutoff(float hz) { a_ = 1.0f - std::exp(-kTwoPi * hz / float(kRate)); }
  float LowPass(float x) { return z_ += a_ * (x - z_); }
  float HighPass(float x) { return x - LowPass(x); }

 private:
  float a_ = 1.0f;
  float z_ = 0.0f;
};

/// Two-pole resonant filter (the usual cookbook biquad); retune it at will.
class Biquad {
 public:
  void BandPass(float hz, float q) {
    const float w = kTwoPi * hz / float(kRate), alpha = std::sin(w) / (2.0f * q), c = std::cos(w);
    Set(alpha, 0.0f, -alpha, 1.0f + alpha, -2.0f * c, 1.0f - alpha);
  }
  void LowPass(float hz, float q) {
    const float w = kTwoPi * hz / float(kRate), alpha = std::sin(w) / (2.0f * q), c = std::cos(w);
    Set((1.0f - c) / 2.0f, 1.0f - c, (1.0f - c) / 2.0f, 1.0f + alpha, -2.0f * c, 1.0f - alpha);
  }
  float Process(float x) {
    const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  void Set(float b0, float b1, float b2, float a0, float a1, float a2) {
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = a1 / a0, a2_ = a2 / a0;
  }
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

/// Scales the buffer so that its loudest sample reaches `peak`.
inline void Normalize(std::vector<float>& samples, float peak) {
  float loudest = 0.0f;
  for (float s : samples) loudest = std::fmax(loudest, std::fabs(s));
  if (loudest > 0.0f)
    for (float& s : samples) s *= peak / loudest;
}

/// Makes a buffer loop without a click: its last `fadeFrames` samples are blended into its
/// start and then dropped. Render `fadeFrames` more than the loop's length.
inline void FoldIntoLoop(std::vector<float>& samples, int fadeFrames) {
  const int loopFrames = int(samples.size()) - fadeFrames;
  for (int i = 0; i < fadeFrames; ++i) {
    const float w = float(i) / float(fadeFrames);
    samples[std::size_t(i)] = samples[std::size_t(i)] * w + samples[std::size_t(loopFrames + i)] * (1.0f - w);
  }
  samples.resize(std::size_t(loopFrames));
}

}  // namespace audio::dsp
