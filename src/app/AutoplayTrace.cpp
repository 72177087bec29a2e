/*
 * Writes diagnostic lines about the bot and the robots around it to the engine log. Both reports
 * take the playable rectangle from the save's environment index, mark positions outside it and
 * pass over dead robots. The stand-off report casts a ray toward each hunter to name what lies
 * between it and the bot, while the hit report settles for flat distances on a single line.
 * Neither logs anything without a player and save data.
 */
#include "app/AutoplayTrace.h"

#include <cstdio>
#include <glm/glm.hpp>
#include <string>

#include "level/GameManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Scene.h"
#include "platform/kit/Enemy.h"
#include "platform/kit/FpsPlayer.h"
#include "platform/kit/RobotController.h"
#include "platform/physics/Physics.h"
#include "progress/SaveData.h"
#include "scenes/GameplayMap.h"

namespace app {
namespace {

std::string Where(const glm::vec3& p, const scenes::PlayArea& area) {
  char text[80];
  std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)%s", p.x, p.y, p.z, area.Contains(p) ? "" : " outside");
  return text;
}

}  // namespace

void LogStandOff(engine::Scene& scene, GameManager& gm, int secondsSinceKill) {
  if (!gm.player || !SaveData::Instance) return;
  const scenes::GameplayMap& map = scenes::GameplayMap::Get();
  const scenes::PlayArea& area = SaveData::Instance->EnvironmentIndex == 1 ? map.jungle() : map.sand();
  const glm::vec3 at = gm.player->transform().position();
  engine::Debug::Log("autoplay: no kill for " + std::to_string(secondsSinceKill) + " s, the bot at " +
                     Where(at, area) + ", " + std::to_string(static_cast<int>(gm.player->hitPoints)) + " HP");
  int standing = 0, standingOutside = 0;
  // Living robots that do not hunt get totals only; the hunters get a line each in the second pass
  // below.
  for (kit::Enemy* enemy : scene.FindObjectsOfType<kit::Enemy>())
    if (!enemy->dead() && !enemy->huntPlayer) {
      ++standing;
      if (!area.Contains(enemy->transform().position())) ++standingOutside;
    }
  engine::Debug::Log("autoplay:   standing robots " + std::to_string(standing) + ", outside the area " +
                     std::to_string(standingOutside));
  // The ray runs from about eye height to chest height, as positions alone would send it along the
  // ground.
  const glm::vec3 eye = at + glm::vec3(0.0f, 1.6f, 0.0f);
  for (kit::Enemy* enemy : scene.FindObjectsOfType<kit::Enemy>()) {
    if (enemy->dead() || !enemy->huntPlayer) continue;
    const glm::vec3 p = enemy->transform().position();
    const glm::vec3 chest = p + glm::vec3(0.0f, 1.2f, 0.0f);
    const float distance = glm::distance(eye, chest);
    // Dividing by the distance gives the ray a unit direction. It reaches 1 m past the chest, so a
    // hunter 20 m off is probed to 21 m, and it skips the player's layer because it starts within
    // the player.
    const auto struck = physics::Physics::Raycast(scene, eye, (chest - eye) / distance, distance + 1.0f,
                                                  kit::AllBut(kit::kPlayerLayer));
    // The struck collider may sit on a child object, so the robot is looked up through its
    // parents.
    const kit::Enemy* first =
        struck ? struck->collider->gameObject().GetComponentInParent<kit::Enemy>() : nullptr;
    // A hunter without this component is also reported as off the mesh, but with no replans count.
    const auto* brain = enemy->GetComponent<kit::RobotController>();
    engine::Debug::Log("autoplay:   hunter " + enemy->gameObject().name() + " at " + Where(p, area) + ", " +
                       std::to_string(static_cast<int>(distance)) + " m, " +
                       (first == enemy ? "in sight"
                        : first        ? "behind a robot"
                        : struck       ? "behind " + struck->collider->gameObject().name()
                                       : "no hit") +
                       (brain && brain->onMesh() ? "" : ", off the mesh") +
                       (brain ? ", replans " + std::to_string(brain->replans()) : ""));
  }
}

void LogHit(engine::Scene& scene, GameManager& gm) {
  if (!gm.player || !SaveData::Instance) return;
  const scenes::GameplayMap& map = scenes::GameplayMap::Get();
  const scenes::PlayArea& area = SaveData::Instance->EnvironmentIndex == 1 ? map.jungle() : map.sand();
  const glm::vec3 at = gm.player->transform().position();
  std::string line = "autoplay: hit, " + std::to_string(static_cast<int>(gm.player->hitPoints)) + " HP at " +
                     Where(at, area) + ", hunters at";
  for (kit::Enemy* enemy : scene.FindObjectsOfType<kit::Enemy>())
    if (!enemy->dead() && enemy->huntPlayer) {
      // Height is left out, unlike in the stand-off report: a hunter 3 m east, 4 m north and 10 m
      // up reads as 5. Fractions are cut off.
      const glm::vec3 p = enemy->transform().position();
      line += " " + std::to_string(static_cast<int>(glm::length(glm::vec2(p.x - at.x, p.z - at.z))));
    }
  engine::Debug::Log(line);
}

}  // namespace app
