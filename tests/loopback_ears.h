#pragma once
// What a player hears, read off the loopback sound device: the loudness of each ear and how bright
// it sounds (the share of high frequencies, which the head and ears filter by direction).
#include <cmath>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace looptest {

struct Ears {
  float left = 0.0f, right = 0.0f;              // RMS level
  float leftBright = 0.0f, rightBright = 0.0f;  // RMS of the sample-to-sample change over the RMS level
  float loudest() const { return left > right ? left : right; }
};

/// Mixes the next `seconds` on the loopback device and measures them.
inline Ears Listen(float seconds) {
  const std::vector<float> mix =
      audio::AudioDevice::Render(int(seconds * float(audio::AudioDevice::kLoopbackFrequency)));
  const std::size_t frames = mix.size() / 2;
  double level[2] = {0, 0}, change[2] = {0, 0};
  for (std::size_t f = 0; f < frames; ++f)
    for (int ear = 0; ear < 2; ++ear) {
      const double s = mix[2 * f + std::size_t(ear)];
      level[ear] += s * s;
      if (f > 0)
        change[ear] += (s - mix[2 * (f - 1) + std::size_t(ear)]) * (s - mix[2 * (f - 1) + std::size_t(ear)]);
    }
  Ears ears;
  if (frames == 0) return ears;
  ears.left = float(std::sqrt(level[0] / double(frames)));
  ears.right = float(std::sqrt(level[1] / double(frames)));
  ears.leftBright = level[0] > 0 ? float(std::sqrt(change[0] / level[0])) : 0.0f;
  ears.rightBright = level[1] > 0 ? float(std::sqrt(change[1] / level[1])) : 0.0f;
  return ears;
}

/// Lets a change of loudness through: the device glides to it over a few milliseconds, so that
/// it never clicks.
inline void Glide() { Listen(0.01f); }

/// Decibels of `a` over `b`.
inline float Db(float a, float b) { return 20.0f * std::log10(a / b); }

}  // namespace looptest
