/*
 * Picks the playable rectangle of the environment in play and tests points and pickups against it,
 * looking it up afresh on each call.
 */
#include "app/AutoplayArea.h"

#include <algorithm>

#include "platform/engine/Scene.h"
#include "platform/kit/Pickup.h"
#include "progress/SaveData.h"
#include "scenes/GameplayMap.h"

namespace app {

const scenes::PlayArea& LevelArea() {
  const scenes::GameplayMap& map = scenes::GameplayMap::Get();
  // Sand also serves when there is no SaveData instance.
  return SaveData::Instance && SaveData::Instance->EnvironmentIndex == 1 ? map.jungle() : map.sand();
}

glm::vec3 InsideArea(glm::vec3 point, float margin) {
  const scenes::PlayArea& area = LevelArea();
  // halfSize.y is the extent along z; std::clamp needs a margin no larger than either half size.
  point.x =
      std::clamp(point.x, area.center.x - area.halfSize.x + margin, area.center.x + area.halfSize.x - margin);
  point.z =
      std::clamp(point.z, area.center.z - area.halfSize.y + margin, area.center.z + area.halfSize.y - margin);
  return point;
}

PickupsLeft PickupsLeftIn(engine::Scene& scene) {
  PickupsLeft left;
  for (kit::Pickup* pickup : scene.FindObjectsOfType<kit::Pickup>())
    if (!pickup->used() && LevelArea().Contains(pickup->transform().position()))
      ++(pickup->kind == kit::PickupKind::Health ? left.medikits : left.boxes);
  return left;
}

}  // namespace app
