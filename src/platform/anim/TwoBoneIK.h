#pragma once
// Bends a three-joint limb (shoulder, elbow, hand; hip, knee, foot) so that its end reaches a goal.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
class Transform;
}

namespace anim {

/// Turns `upper` and `lower` so that `end` lies at `goal` (or points at it, fully stretched, when it is
/// out of reach), keeping the limb bent the way it already was. `weight` (0 to 1) blends from the
/// current end position to the goal. Nothing moves for a weight of 0 or a limb of zero length.
void SolveTwoBoneIK(engine::Transform& upper, engine::Transform& lower, engine::Transform& end,
                    const glm::vec3& goal, float weight);

}  // namespace anim
