#pragma once
// What the bot writes to the verbose log while a level makes no progress: where it stands and
// where every hunting robot stands, against the playable rectangle of the level's area.
namespace engine {
class Scene;
}
class GameManager;

namespace app {

/// One line for the bot and one per hunting robot, `secondsSinceKill` after the last kill.
void LogStandOff(engine::Scene& scene, GameManager& gm, int secondsSinceKill);

/// One line on a hit the bot took: its hit points and how far off each hunting robot stands.
void LogHit(engine::Scene& scene, GameManager& gm);

}  // namespace app
