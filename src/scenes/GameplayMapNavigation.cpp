// The robots' ground in the gameplay scene: a navigation mesh of each play area, built from the
// terrain and the cover once the map stands, and the robot spawn points inside an area put onto
// it. (The spawn points outside the playable rectangle stay where they are: their bounds latch
// keeps them unused.)
#include <algorithm>
#include <string>
#include <vector>

#include "level/GameManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Scene.h"
#include "platform/kit/Navigation.h"
#include "scenes/GamePlayParts.h"
#include "scenes/GameplayMap.h"

namespace scenes::gameplay {
namespace {

// Height of the box a play area's mesh is built in, below and above its ground, metres.
constexpr float kBelow = 6.0f;
constexpr float kAbove = 12.0f;

physics::Bounds AreaBox(const PlayArea& area) {
  return {area.center + glm::vec3(0.0f, (kAbove - kBelow) * 0.5f, 0.0f),
          {area.halfSize.x, (kAbove + kBelow) * 0.5f, area.halfSize.y}};
}

void PutSpawnsOnMesh(const kit::Navigation& navigation, const PlayArea& area,
                     std::vector<engine::Transform*>& spawns) {
  std::erase_if(spawns, [&](engine::Transform* spawn) {
    const glm::vec3 at = spawn->position();
    if (!area.Contains(at)) return false;
    if (const auto onMesh = navigation.Snap(at)) {
      spawn->SetPosition(*onMesh);
      return false;
    }
    engine::Debug::LogWarning("robot spawn point " + spawn->gameObject().name() +
                              " lies off the navigation mesh; no robot starts there");
    return true;
  });
}

}  // namespace

void BuildNavigation(engine::Scene& scene, Controllers& c) {
  const GameplayMap& map = GameplayMap::Get();
  kit::Navigation& navigation = scene.System<kit::Navigation>();
  navigation.AddArea(AreaBox(map.jungle()));
  navigation.AddArea(AreaBox(map.sand()));
  PutSpawnsOnMesh(navigation, map.jungle(), c.gm->jungleEnemySpawnPoints);
  PutSpawnsOnMesh(navigation, map.sand(), c.gm->sandEnemySpawnPoints);
}

}  // namespace scenes::gameplay
