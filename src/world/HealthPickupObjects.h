#pragma once
// Decides once per level which of the medikits laid out in the scene are present: a random
// subset is drawn and the rest are hidden.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

class HealthPickupObjects : public engine::Component {
 public:
  /// Indices into Medikits that were drawn; made when the level starts.
  std::vector<int> usedValues;
  /// Every medikit placement of the level (set in the scene); a taken medikit may be gone.
  std::vector<engine::Ref<engine::GameObject>> Medikits;
  /// Number of draws (set in the scene); repeated draws are dropped, so fewer may show.
  int NoOfMedikits = 0;

  /// Shows exactly the medikits whose indices were drawn and hides all others.
  void GenerateRandomList();

 protected:
  void Start() override;
};
