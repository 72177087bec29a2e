#pragma once
// The game's clip library: each synthesised sound (see Synth.h for the names) is made on first
// use and shared by every source after.
#include <memory>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace audio {

class Clips {
 public:
  /// nullptr, with a warning, for a name the library does not know.
  static std::shared_ptr<const AudioClip> Get(std::string_view name);
};

}  // namespace audio
