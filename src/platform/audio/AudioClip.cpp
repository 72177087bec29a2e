/*
 * Builds clips of interleaved float samples, cleaned on construction so that the stored data is
 * finite, within -1 to 1 and made of whole frames.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace audio {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int frequency, int channels)
    : name_(std::move(name)), data_(std::move(samples)) {
  if (frequency < 1 || channels < 1) {
    // An invalid format gives an empty clip that keeps its name.
    data_.clear();
    return;
  }
  frequency_ = frequency;
  channels_ = channels;
  // Drops an incomplete last frame: 7 stereo samples become 6.
  data_.resize(data_.size() - data_.size() % std::size_t(channels));
  for (float& s : data_) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
}

std::shared_ptr<AudioClip> AudioClip::FromInt16(std::string name, const std::vector<std::int16_t>& samples,
                                                int frequency, int channels) {
  std::vector<float> data(samples.size());
  // -32768 maps to exactly -1, 32767 to just under 1.
  std::transform(samples.begin(), samples.end(), data.begin(),
                 [](std::int16_t s) { return float(s) / 32768.0f; });
  return std::make_shared<AudioClip>(std::move(name), std::move(data), frequency, channels);
}

}  // namespace audio
