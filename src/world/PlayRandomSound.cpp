#include "world/PlayRandomSound.h"

#include <algorithm>

#include "platform/engine/Random.h"

void PlayRandomSound::Awake() {
  // A list with fewer than two entries draws among the ones it has, so one sound always plays.
  const int choices = std::min(2, static_cast<int>(sounds.size()));
  if (choices == 0) return;
  if (engine::GameObject* sound = sounds[engine::Random::Range(0, choices)]) sound->SetActive(true);
}
