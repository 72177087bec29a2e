/*
 * Draws random indices at start, then switches each medikit on or off by whether its index came
 * up.
 */
#include "world/HealthPickupObjects.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

void HealthPickupObjects::Start() {
  usedValues.clear();
  // A negative count would become a huge size_t, hence the clamp to 0.
  usedValues.reserve(static_cast<std::size_t>(std::max(NoOfMedikits, 0)));
  // Draws of 3, 1, 3 leave {3, 1}: two medikits show.
  for (int draw = 0; draw < NoOfMedikits; ++draw) {
    const int index = engine::Random::Range(0, static_cast<int>(Medikits.size()));
    if (std::find(usedValues.begin(), usedValues.end(), index) == usedValues.end())
      usedValues.push_back(index);
  }
  GenerateRandomList();
}

void HealthPickupObjects::GenerateRandomList() {
  for (std::size_t i = 0; i < Medikits.size(); ++i) {
    const bool drawn =
        std::find(usedValues.begin(), usedValues.end(), static_cast<int>(i)) != usedValues.end();
    if (engine::GameObject* medikit = Medikits[i].get()) medikit->SetActive(drawn);
  }
}
