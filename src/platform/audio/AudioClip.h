#pragma once
// A sound held in memory: samples from -1 to 1 at a sample rate, mono or interleaved channels.
// Clips are shared between the sources that play them and never change after they are made.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace audio {

class AudioClip {
 public:
  /// Samples that are not finite read as silence and the rest are clipped to -1..1; a trailing
  /// partial frame is dropped. A sample rate or channel count below 1 makes an empty clip.
  AudioClip(std::string name, std::vector<float> samples, int frequency, int channels = 1);
  static std::shared_ptr<AudioClip> FromInt16(std::string name, const std::vector<std::int16_t>& samples,
                                              int frequency, int channels = 1);

  const std::string& name() const { return name_; }
  /// Sample rate in Hz.
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  /// Sample frames (one sample per channel each).
  int samples() const { return int(data_.size()) / channels_; }
  /// Seconds.
  float length() const { return float(samples()) / float(frequency_); }
  const std::vector<float>& data() const { return data_; }

 private:
  std::string name_;
  std::vector<float> data_;
  int frequency_ = 1;
  int channels_ = 1;
};

}  // namespace audio
