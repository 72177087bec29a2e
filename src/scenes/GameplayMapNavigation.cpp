// The robots' ground in the gameplay scene: one navigation mesh over both play areas and the
// hills between them (the player may wander from one into the other, and the robots must still
// find them), built from the terrain and the cover once the map stands, and the robot spawn
// points inside an area put onto it. (The spawn points outside the playable rectangle stay where they are:
// their bounds latch keeps them unused.)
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

physics::Bounds AreasBox(const PlayArea& a, const PlayArea& b) {
  const glm::vec3 min = glm::min(a.center - glm::vec3(a.halfSize.x, kBelow, a.halfSize.y),
                                 b.center - glm::vec3(b.halfSize.x, kBelow, b.halfSize.y));
  const glm::vec3 max = glm::max(a.center + glm::vec3(a.halfSize.x, kAbove, a.halfSize.y),
                                 b.center + glm::vec3(b.halfSize.x, kAbove, b.halfSize.y));
  return physics::Bounds::FromMinMax(min, max);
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
  navigation.AddArea(AreasBox(map.jungle(), map.sand()));
  PutSpawnsOnMesh(navigation, map.jungle(), c.gm->jungleEnemySpawnPoints);
  PutSpawnsOnMesh(navigation, map.sand(), c.gm->sandEnemySpawnPoints);
}

}  // namespace scenes::gameplay
