/*
 * Looks a name up in one lasting map and, on a miss, has Synth build the clip and stores it.
 */
#include "platform/audio/Clips.h"

#include <map>
#include <string>

#include "platform/audio/Synth.h"
#include "platform/engine/Debug.h"

namespace audio {

std::shared_ptr<const AudioClip> Clips::Get(std::string_view name) {
  // Never destroyed, like the device's copies of the clips.
  static auto* library = new std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>;
  if (auto it = library->find(name); it != library->end()) return it->second;
  std::shared_ptr<const AudioClip> clip = Synth::Make(name);
  // A failure is not stored, so each call with an unknown name tries and warns again.
  if (!clip) {
    engine::Debug::LogWarning("no sound named " + std::string(name));
    return nullptr;
  }
  library->emplace(std::string(name), clip);
  return clip;
}

}  // namespace audio
