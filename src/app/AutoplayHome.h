#pragma once
// Where the bot waits for the hunters: the robots stand in packs at their spawn points, and each
// kill sends one of them to hunt, so the spot of the level's area from which most packs lie
// beyond their rifles' reach gives the bot time to shoot most hunters before they can shoot back.
#include <glm/vec3.hpp>

namespace app {

class ExplosiveWatch;

/// The spot inside the level's area from which the most of its robot spawn points lie farther
/// than `reach` metres over the ground (of those, the one farthest from them on average), out of
/// the blast of every barrel and truck.
glm::vec3 HomeSpot(float reach, const ExplosiveWatch& explosives);

}  // namespace app
